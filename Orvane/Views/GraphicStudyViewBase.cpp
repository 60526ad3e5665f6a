#include "GraphicStudyViewBase.h"

#include "Internal/ChartHandOff.h"
#include "Internal/ContextBindings.h"

#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Qv.Controls.Core/RoundedClipFrame.h>
#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.Platform.Widgets/DataContext.h>

#include <QEvent>

namespace Orvane::Views {

namespace {

using Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel;
using Orvane::ViewModels::GraphicEphemeridesStudyViewModel;
using Qv::Controls::Graphs::GraphControl;
using Qv::Controls::Graphs::GraphData;
using Qv::Controls::Graphs::GraphViewport;
using Qv::Controls::Graphs::Layout::GraphAppearancePtr;

// Binds the graph to one kind of graphic study: data and look one way, the window both ways.
template<typename Study>
bool BindGraphTo(GraphControl *graph, QObject *context, QObject *scope)
{
    auto *study = qobject_cast<Study *>(context);
    if (!study)
        return false;
    graph->SetData(study->GraphData());
    graph->SetAppearance(study->GraphAppearance());
    graph->SetViewport(study->GraphViewport());
    QObject::connect(study, &Study::GraphDataChanged, scope,
                     [graph, study] { graph->SetData(study->GraphData()); });
    QObject::connect(study, &Study::GraphAppearanceChanged, scope,
                     [graph, study] { graph->SetAppearance(study->GraphAppearance()); });
    QObject::connect(study, &Study::GraphViewportChanged, scope,
                     [graph, study] { graph->SetViewport(study->GraphViewport()); });
    QObject::connect(graph, &GraphControl::ViewportChanged, scope,
                     [graph, study](const std::optional<GraphViewport> &viewport) {
                         study->SetGraphViewport(viewport);
                         // The study may keep another window than the one offered.
                         graph->SetViewport(study->GraphViewport());
                     });
    return true;
}

} // namespace

GraphicStudyViewBase::GraphicStudyViewBase(QWidget *parent)
    : QWidget(parent)
    , m_Bindings(new Internal::ContextBindings(this))
{ }

GraphicStudyViewBase::~GraphicStudyViewBase()
{
    disconnect(m_PointActivated);
}

QObject *GraphicStudyViewBase::DataContext() const
{
    return Qv::Platform::Widgets::DataContext::Of(this);
}

void GraphicStudyViewBase::SetDataContext(QObject *context)
{
    Qv::Platform::Widgets::DataContext::Set(this, context);
}

void GraphicStudyViewBase::InitializeComponent(const QString &rootName,
                                               const QString &graphAutomationId,
                                               const QString &statsName,
                                               std::function<QWidget *()> buildSelection)
{
    setObjectName(rootName);
    m_GraphControl = new GraphControl;
    m_GraphControl->setObjectName(graphAutomationId);
    m_Frame = Internal::BuildStudyViewFrame(this, *m_Bindings, m_GraphControl,
                                            QStringLiteral("GraphClipContentControl"), statsName);
    m_Frame.Stats->SetCountLabel(QStringLiteral("Point Count:"));
    m_Frame.ButtonBar->SetAreRecordToolsVisible(false);
    BindGraph();
    Internal::AddSettingsParts(m_Parts, m_Frame, *m_Bindings, std::move(buildSelection));
}

void GraphicStudyViewBase::BindGraph()
{
    m_Bindings->Add([graph = m_GraphControl](QObject *context, QObject *scope) {
        if (BindGraphTo<GraphicEphemeridesStudyViewModel>(graph, context, scope)
            || BindGraphTo<GraphicAspectEphemeridesStudyViewModel>(graph, context, scope))
            return;
        graph->SetData(nullptr);
        graph->SetAppearance(nullptr);
        graph->SetViewport(std::nullopt);
    });
}

void GraphicStudyViewBase::setVisible(bool visible)
{
    m_IsVisible = visible;
    QWidget::setVisible(visible);
    UpdateSuspension();
}

void GraphicStudyViewBase::UpdateSuspension()
{
    if (m_HeldGraphControl)
        m_HeldGraphControl->SetIsSuspended(!m_IsVisible);
}

bool GraphicStudyViewBase::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    m_Attachment.Follow(
        *this, *event, [this] { OnAttachedToVisualTree(); },
        [this] { OnDetachedFromVisualTree(); });
    return handled;
}

void GraphicStudyViewBase::OnAttachedToVisualTree()
{
    if (!m_HeldGraphControl && m_GraphControl) {
        m_HeldGraphControl = m_GraphControl;
        m_PointActivated = connect(m_GraphControl, &GraphControl::SeriesPointActivated, this,
                                   &GraphicStudyViewBase::GraphControl_OnSeriesPointActivated);
    }
    UpdateSuspension();
}

void GraphicStudyViewBase::OnDetachedFromVisualTree()
{
    if (m_HeldGraphControl) {
        disconnect(m_PointActivated);
        m_HeldGraphControl = nullptr;
    }
    SetDataContext(nullptr);
}

void GraphicStudyViewBase::GraphControl_OnSeriesPointActivated(
    Qv::Controls::Graphs::GraphControl *sender, const Qv::Controls::Graphs::GraphHitResult &hit)
{
    Q_UNUSED(sender);
    // The point's time is the Julian day of its step: the chart gets the step's own moment, whose
    // Julian day is the point's time exactly.
    Internal::HandOffMundaneChart(
        DataContext(), Qv::SwissEphemeris::DateTimeUTC::FromJulianDayOfWholeMilliseconds(hit.X));
}

} // namespace Orvane::Views
