#include "StudyViewFrame.h"

#include "ContextBindings.h"

#include <Orvane/ViewModels/AspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/AspectPairStudyViewModelBase.h>
#include <Qv.Controls.Core/RoundedClipFrame.h>
#include <Qv.Controls.SwissEph/ViewModels/BodySelectionFacet.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>
#include <Qv.Controls.SwissEph/ViewModels/MetricSelectionFacetBase.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordGeneratorStudyViewModel.h>
#include <Qv.Controls.SwissEph/Views/BasicEphemerisSettingsPanel.h>
#include <Qv.Controls.SwissEph/Views/EphemerisDateRangePanel.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Orvane::Views::Internal {

namespace {

using Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel;
using Qv::Controls::SwissEph::ViewModels::RecordGeneratorStudyViewModel;
using Qv::Controls::SwissEph::ViewModels::StudyViewModel;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::WidgetStates;

constexpr int SettingsColumnWidth = 300;
constexpr int ColumnGap = 15;
constexpr int NameLabelWidth = 90;
constexpr int ButtonBarTopMargin = 7;
// The lists end above the bottom of the column, level with the execution bar's buttons.
constexpr int SelectionBottomMargin = 34;

template<typename T>
T *Named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QWidget *NameRow(QLineEdit *&textBox)
{
    auto *row = new QWidget;
    auto *layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(0);
    layout->setColumnMinimumWidth(0, NameLabelWidth);
    layout->setColumnStretch(1, 1);
    auto *label = new QLabel(QStringLiteral("Study Name"));
    StyleClasses::Add(label, QStringLiteral("regularLabel"));
    label->setFixedWidth(NameLabelWidth);
    layout->addWidget(label, 0, 0);
    textBox = Named(new QLineEdit, QStringLiteral("StudyNameTextBox"));
    StyleClasses::Add(textBox, QStringLiteral("regularTextBox"));
    layout->addWidget(textBox, 0, 1);
    return row;
}

// Two lists side by side with the gap between them.
QWidget *ListPair(QWidget *left, QWidget *right, const QMargins &margins)
{
    auto *pair = new QWidget;
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(margins);
    layout->setSpacing(ColumnGap);
    layout->addWidget(left, 1);
    if (right)
        layout->addWidget(right, 1);
    else
        layout->addStretch(1);
    return pair;
}

BodiesListBox *BodyList(const QString &header, const QString &automationId)
{
    auto *list = Named(new BodiesListBox, automationId);
    list->SetHeader(header);
    return list;
}

MetricsListBox *MetricList(const QString &header, const QString &automationId)
{
    auto *list = Named(new MetricsListBox, automationId);
    list->SetHeader(header);
    return list;
}

void BindStudyName(ContextBindings &bindings, QLineEdit *textBox)
{
    bindings.Add([textBox](QObject *context, QObject *scope) {
        auto *study = qobject_cast<StudyViewModel *>(context);
        textBox->setText(study ? study->Name() : QString());
        if (!study)
            return;
        QObject::connect(study, &StudyViewModel::NameChanged, scope, [textBox, study] {
            if (textBox->text() != study->Name())
                textBox->setText(study->Name());
        });
        QObject::connect(textBox, &QLineEdit::textEdited, scope,
                         [textBox, study](const QString &text) {
                             study->SetName(text);
                             if (textBox->text() != study->Name())
                                 textBox->setText(study->Name());
                         });
    });
}

void BindStats(ContextBindings &bindings, RecordStatsView *stats)
{
    bindings.Add([stats](QObject *context, QObject *scope) {
        auto *generator = qobject_cast<EphemerisGeneratorStudyViewModel *>(context);
        auto *records = qobject_cast<RecordGeneratorStudyViewModel *>(context);
        stats->SetIsRunComplete(generator && generator->IsRunComplete());
        stats->SetRecordCount(records ? records->RecordCount() : QString());
        if (generator)
            QObject::connect(
                generator, &EphemerisGeneratorStudyViewModel::IsRunCompleteChanged, scope,
                [stats, generator] { stats->SetIsRunComplete(generator->IsRunComplete()); });
        if (records)
            QObject::connect(records, &RecordGeneratorStudyViewModel::RecordCountChanged, scope,
                             [stats, records] { stats->SetRecordCount(records->RecordCount()); });
    });
}

// Adds a part's widget to the settings column. In a view already under its host the widget is
// polished at once, so the style sheet's cost is paid by the part that adds it rather than all at
// once when the view is first shown; an unparented view is polished again when it is put there.
void AddToSettings(StudyViewFrame &frame, QWidget *widget, int stretch = 0)
{
    frame.SettingsLayout->addWidget(widget, stretch);
    if (frame.View->parentWidget())
        widget->ensurePolished();
}

// The settings' parts are built after the results and so join the focus chain behind them: Tab
// would leave the lists for the toolbar and reach the results before the study's name. Put every
// stop of the results column back after the last stop of the settings, keeping their order.
void PutResultsAfterSettings(const StudyViewFrame &frame)
{
    QWidget *lastSetting = nullptr;
    QList<QWidget *> results;
    QWidget *widget = frame.View;
    do {
        // Qt orders only widgets that take the focus by Tab.
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (frame.SettingsColumn->isAncestorOf(widget))
                lastSetting = widget;
            else if (frame.ResultsColumn->isAncestorOf(widget))
                results << widget;
        }
        widget = widget->nextInFocusChain();
    } while (widget && widget != frame.View);
    if (!lastSetting)
        return;
    QWidget *previous = lastSetting;
    for (QWidget *stop : results) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

} // namespace

StudyViewFrame BuildStudyViewFrame(QWidget *view, ContextBindings &bindings, QWidget *results,
                                   const QString &resultsClipName, const QString &statsName)
{
    StudyViewFrame frame;
    frame.View = view;
    auto *content = new QHBoxLayout(view);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(ColumnGap);

    auto *settings = new QWidget;
    settings->setFixedWidth(SettingsColumnWidth);
    frame.SettingsLayout = new QVBoxLayout(settings);
    frame.SettingsLayout->setContentsMargins(0, 0, 0, 0);
    frame.SettingsLayout->setSpacing(0);
    content->addWidget(settings);

    auto *resultsColumn = new QWidget;
    auto *resultsLayout = new QVBoxLayout(resultsColumn);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    frame.ResultsClip = Named(new Qv::Controls::Core::RoundedClipFrame, resultsClipName);
    StyleClasses::Add(frame.ResultsClip, QStringLiteral("roundedGridClip"));
    frame.ResultsClip->SetContent(results);
    resultsLayout->addWidget(frame.ResultsClip, 1);
    frame.Stats = Named(new RecordStatsView, statsName);
    resultsLayout->addWidget(frame.Stats);
    frame.ButtonBar = Named(new StudyExecutionButtonBar, QStringLiteral("StudyExecutionButtonBar"));
    resultsLayout->addSpacing(ButtonBarTopMargin);
    resultsLayout->addWidget(frame.ButtonBar);
    content->addWidget(resultsColumn, 1);
    frame.SettingsColumn = settings;
    frame.ResultsColumn = resultsColumn;

    BindStats(bindings, frame.Stats);
    // After Run the results have the focus, and show it however Run was pressed: the Run
    // button is disabled, later hidden, and Qt would pass the focus on to the study's name,
    // where the next keystroke replaces it.
    QObject::connect(frame.ButtonBar->RunButton(), &QAbstractButton::clicked, results,
                     [results] { WidgetStates::GiveKeyboardFocus(results); });
    return frame;
}

void AddSettingsParts(Qv::Controls::Core::ViewParts &parts, StudyViewFrame &frame,
                      ContextBindings &bindings, std::function<QWidget *()> buildSelection)
{
    parts.Add([&frame, &bindings] {
        AddToSettings(frame, NameRow(frame.StudyNameTextBox));
        BindStudyName(bindings, frame.StudyNameTextBox);
        frame.BasicEphemerisSettingsPanel
            = Named(new Qv::Controls::SwissEph::Views::BasicEphemerisSettingsPanel,
                    QStringLiteral("BasicEphemerisSettingsPanel"));
        AddToSettings(frame, frame.BasicEphemerisSettingsPanel);
    });
    parts.Add([&frame] {
        frame.EphemerisDateRangePanel
            = Named(new Qv::Controls::SwissEph::Views::EphemerisDateRangePanel,
                    QStringLiteral("EphemerisDateRangePanel"));
        AddToSettings(frame, frame.EphemerisDateRangePanel);
    });
    parts.Add([&frame, buildSelection = std::move(buildSelection)] {
        AddToSettings(frame, buildSelection(), 1);
        PutResultsAfterSettings(frame);
    });
}

SingleSelection BuildSingleSelection()
{
    SingleSelection selection;
    selection.Bodies = BodyList(QStringLiteral("Bodies"), QStringLiteral("BodiesListBox"));
    selection.Metrics = MetricList(QStringLiteral("Metrics"), QStringLiteral("MetricsListBox"));
    selection.Area = ListPair(selection.Bodies, selection.Metrics,
                              QMargins(0, ColumnGap, 0, SelectionBottomMargin));
    return selection;
}

PairSelection BuildPairSelection(bool withBodyMetrics)
{
    PairSelection selection;
    selection.Area = new QWidget;
    auto *areaLayout = new QVBoxLayout(selection.Area);
    areaLayout->setContentsMargins(0, 10, 0, SelectionBottomMargin);
    selection.Tabs = Named(new QTabWidget, QStringLiteral("BodiesMetricsTabControl"));
    StyleClasses::Add(selection.Tabs, QStringLiteral("regularTabControl"));
    StyleClasses::Add(selection.Tabs->tabBar(), QStringLiteral("regularTabItem"));
    // Both headers stay in view within the column: narrowed, they give up padding first and
    // letters only as a last resort, rather than hiding one behind scroll buttons.
    selection.Tabs->setUsesScrollButtons(false);
    selection.Tabs->setElideMode(Qt::ElideRight);
    areaLayout->addWidget(selection.Tabs);

    selection.InnerBodies
        = BodyList(QStringLiteral("Inner Bodies"), QStringLiteral("InnerBodiesListBox"));
    selection.OuterBodies
        = BodyList(QStringLiteral("Outer Bodies"), QStringLiteral("OuterBodiesListBox"));
    auto *bodiesTab = Named(ListPair(selection.InnerBodies, selection.OuterBodies, QMargins()),
                            QStringLiteral("BodiesTabItem"));
    selection.Tabs->addTab(bodiesTab, QStringLiteral("Inner && Outer Bodies"));

    selection.AspectMetrics
        = MetricList(QStringLiteral("Aspect Metrics"), QStringLiteral("AspectMetricsListBox"));
    QWidget *metricsTab = nullptr;
    if (withBodyMetrics) {
        selection.BodyMetrics
            = MetricList(QStringLiteral("Body Metrics"), QStringLiteral("BodyMetricsListBox"));
        metricsTab = ListPair(selection.BodyMetrics, selection.AspectMetrics,
                              QMargins(ColumnGap, 0, 0, 0));
    } else {
        metricsTab = ListPair(selection.AspectMetrics, nullptr, QMargins(ColumnGap, 0, 0, 0));
    }
    metricsTab->setObjectName(QStringLiteral("MetricsTabItem"));
    selection.Tabs->addTab(metricsTab, withBodyMetrics ? QStringLiteral("Body && Aspect Metrics")
                                                       : QStringLiteral("Aspect Metrics"));
    return selection;
}

void BindBodyList(ContextBindings &bindings, BodiesListBox *list, BodyFacetOf facetOf)
{
    using Qv::Controls::SwissEph::ViewModels::BodySelectionFacet;
    using PresetList = Qv::Platform::ObservableList<std::shared_ptr<BodySelectionFacet::Preset>>;

    bindings.Add([list, facetOf = std::move(facetOf)](QObject *context, QObject *scope) {
        auto *study = qobject_cast<StudyViewModel *>(context);
        BodySelectionFacet *facet = facetOf(context);
        list->SetItemsSource(facet ? facet->Items() : nullptr);
        list->SetSelectCmd(facet ? facet->SelectCmd() : nullptr);
        list->SetDeselectCmd(facet ? facet->DeselectCmd() : nullptr);
        list->SetClearAllCmd(facet ? facet->ClearAllCmd() : nullptr);
        list->SetPresetCommands(facet ? facet->PresetCommands() : nullptr);
        // The facet hands out its presets as they stand; the list follows a list of them,
        // renewed on each change and dropped with the binding.
        PresetList *presets = nullptr;
        if (facet) {
            presets = new PresetList(scope);
            presets->ResetTo(facet->Presets());
            QObject::connect(facet, &BodySelectionFacet::PresetsChanged, scope,
                             [presets, facet] { presets->ResetTo(facet->Presets()); });
        }
        list->SetPresetItemsSource(presets);
        list->SetIsLocked(study && study->IsLocked());
        if (study)
            QObject::connect(study, &StudyViewModel::IsLockedChanged, scope,
                             [list, study] { list->SetIsLocked(study->IsLocked()); });
    });
}

void BindSingleSelection(ContextBindings &bindings, const SingleSelection &selection)
{
    using Qv::Controls::SwissEph::ViewModels::EphemeridesStudyViewModelBase;
    using Qv::Controls::SwissEph::ViewModels::MetricSelectionFacetBase;

    BindBodyList(bindings, selection.Bodies, [](QObject *context) {
        auto *study = qobject_cast<EphemeridesStudyViewModelBase *>(context);
        return study ? study->Bodies() : nullptr;
    });
    BindMetricList<EphemeridesStudyViewModelBase::EphemerisMetricFacet>(
        bindings, selection.Metrics, [](QObject *context) {
            auto *study = qobject_cast<EphemeridesStudyViewModelBase *>(context);
            return study ? study->Metrics() : nullptr;
        });
}

void BindPairSelection(ContextBindings &bindings, const PairSelection &selection)
{
    using Orvane::ViewModels::AspectEphemeridesStudyViewModel;
    using Orvane::ViewModels::AspectPairStudyViewModelBase;
    using Qv::Controls::SwissEph::ViewModels::MetricSelectionFacetBase;

    BindBodyList(bindings, selection.InnerBodies, [](QObject *context) {
        auto *study = qobject_cast<AspectPairStudyViewModelBase *>(context);
        return study ? study->InnerBodies() : nullptr;
    });
    BindBodyList(bindings, selection.OuterBodies, [](QObject *context) {
        auto *study = qobject_cast<AspectPairStudyViewModelBase *>(context);
        return study ? study->OuterBodies() : nullptr;
    });
    BindMetricList<AspectPairStudyViewModelBase::AspectMetricFacet>(
        bindings, selection.AspectMetrics, [](QObject *context) {
            auto *study = qobject_cast<AspectPairStudyViewModelBase *>(context);
            return study ? study->AspectMetrics() : nullptr;
        });
    if (selection.BodyMetrics)
        BindMetricList<AspectEphemeridesStudyViewModel::BodyMetricFacet>(
            bindings, selection.BodyMetrics, [](QObject *context) {
                auto *study = qobject_cast<AspectEphemeridesStudyViewModel *>(context);
                return study ? study->BodyMetrics() : nullptr;
            });
}

} // namespace Orvane::Views::Internal
