#pragma once

#include "ContextBindings.h"

#include <Qv.Controls.SwissEph/ViewModels/MetricSelectionFacetBase.h>
#include <Qv.Controls.SwissEph/ViewModels/StudyViewModel.h>
#include <Qv.Controls.SwissEph/Views/GroupedSelectableBodiesListBox.h>
#include <Qv.Controls.SwissEph/Views/RecordStatsView.h>
#include <Qv.Controls.SwissEph/Views/SelectableMetricsListBox.h>
#include <Qv.Controls.SwissEph/Views/StudyExecutionButtonBar.h>

#include <Qv.Controls.Core/PartBuiltView.h>

#include <QString>

#include <functional>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core {
class RoundedClipFrame;
}
namespace Qv::Controls::SwissEph::ViewModels {
class BodySelectionFacet;
class MetricSelectionFacetBase;
} // namespace Qv::Controls::SwissEph::ViewModels

namespace Orvane::Views::Internal {

class ContextBindings;

using BodiesListBox = Qv::Controls::SwissEph::Views::GroupedSelectableBodiesListBox;
using MetricsListBox = Qv::Controls::SwissEph::Views::SelectableMetricsListBox;
using RecordStatsView = Qv::Controls::SwissEph::Views::RecordStatsView;
using StudyExecutionButtonBar = Qv::Controls::SwissEph::Views::StudyExecutionButtonBar;

// The named parts every study view shares: the settings column on the left (name, settings
// panel, date range, selection lists) and the results column on the right (results frame,
// statistics line, execution bar).
struct StudyViewFrame
{
    QLineEdit *StudyNameTextBox = nullptr;
    QWidget *BasicEphemerisSettingsPanel = nullptr;
    QWidget *EphemerisDateRangePanel = nullptr;
    Qv::Controls::Core::RoundedClipFrame *ResultsClip = nullptr;
    RecordStatsView *Stats = nullptr;
    StudyExecutionButtonBar *ButtonBar = nullptr;
    // The view, and its settings column, filled by the parts that follow the frame.
    QWidget *View = nullptr;
    QVBoxLayout *SettingsLayout = nullptr;
    QWidget *SettingsColumn = nullptr;
    // The results element with the statistics and buttons under it.
    QWidget *ResultsColumn = nullptr;
};

// Lays the frame out over the view with the results element placed in it, names its parts and
// binds the statistics to the data context. The settings column stays empty.
StudyViewFrame BuildStudyViewFrame(QWidget *view, ContextBindings &bindings, QWidget *results,
                                   const QString &resultsClipName, const QString &statsName);

// Adds the settings column's parts in their order, each one part of the view's build: the name
// row (bound to the data context) with the ephemeris settings panel, the date range, then the
// selection area that buildSelection makes and binds.
void AddSettingsParts(Qv::Controls::Core::ViewParts &parts, StudyViewFrame &frame,
                      ContextBindings &bindings, std::function<QWidget *()> buildSelection);

// One body list beside one metric list.
struct SingleSelection
{
    QWidget *Area = nullptr;
    BodiesListBox *Bodies = nullptr;
    MetricsListBox *Metrics = nullptr;
};
SingleSelection BuildSingleSelection();

// Inner and outer body lists on one tab, the metric lists on the other; withBodyMetrics adds
// the body-metric list before the aspect-metric list.
struct PairSelection
{
    QWidget *Area = nullptr;
    QTabWidget *Tabs = nullptr;
    BodiesListBox *InnerBodies = nullptr;
    BodiesListBox *OuterBodies = nullptr;
    MetricsListBox *BodyMetrics = nullptr;
    MetricsListBox *AspectMetrics = nullptr;
};
PairSelection BuildPairSelection(bool withBodyMetrics);

// What a body list binds to, read from the view's data context.
using BodyFacetOf
    = std::function<Qv::Controls::SwissEph::ViewModels::BodySelectionFacet *(QObject *context)>;
// The body list follows the facet (its bodies, commands and presets) and the study's lock.
void BindBodyList(ContextBindings &bindings, BodiesListBox *list, BodyFacetOf facetOf);

// The metric list follows the facet only: its own lock stays unbound, so metrics can still be
// chosen on a locked study (a graph re-plots what it has).
template<typename Facet>
void BindMetricList(ContextBindings &bindings, MetricsListBox *list,
                    std::function<Facet *(QObject *context)> facetOf)
{
    bindings.Add([list, facetOf = std::move(facetOf)](QObject *context, QObject *) {
        Facet *facet = facetOf(context);
        list->SetItemsSource(facet ? facet->Items() : nullptr);
        list->SetSelectCmd(facet ? facet->SelectCmd() : nullptr);
        list->SetDeselectCmd(facet ? facet->DeselectCmd() : nullptr);
        list->SetClearAllCmd(facet ? facet->ClearAllCmd() : nullptr);
    });
}

// The bodies and metrics of an ephemeris study (table or graphic).
void BindSingleSelection(ContextBindings &bindings, const SingleSelection &selection);
// The inner and outer bodies and the aspect metrics of an aspect study, and its body metrics
// where the selection has that list.
void BindPairSelection(ContextBindings &bindings, const PairSelection &selection);

} // namespace Orvane::Views::Internal
