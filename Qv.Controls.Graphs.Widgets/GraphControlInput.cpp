/*
 * Maps mouse and wheel input on the laid-out scene to SetViewport calls. A press picks a drag mode
 * from the band it lands in and stores the start point and window; moves compute new windows from
 * those until EndGesture. With no drag in progress, a move refreshes the hover, the thumb
 * highlight and the cursor instead. A press on the scroll bar's track pages once and then leaves
 * the paging to a coroutine that is stopped through m_TrackRepeat. The geometry in m_Scene trails
 * m_Viewport until a pending rebuild runs, so code that must see the newest geometry runs the
 * rebuild first.
 */
#include "GraphControl.h"

#include <Qv.Controls.Graphs/GraphHitTester.h>
#include <Qv.Controls.Graphs/GraphScrollBarMath.h>
#include <Qv.Controls.Graphs/GraphViewportMath.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <QMouseEvent>
#include <QWheelEvent>

#include <chrono>
#include <cmath>

namespace Qv::Controls::Graphs {

namespace {

using namespace std::chrono_literals;

// Pixels of drag that change the time span or a value range by a factor of e.
constexpr double DragZoomRate = 0.004;
// Negative, so a positive delta gives a factor below 1: one notch is exp(-0.12), about 0.89.
constexpr double WheelZoomRate = -0.12;
constexpr double WheelDeltaLimit = 10;
// Qt reports 120 units of angle delta for one notch of an ordinary wheel.
constexpr double WheelUnit = 120;
constexpr double MinimumSpanInSamples = 10;
constexpr double WheelScrollStep = 0.1;
constexpr double TrackPage = 1.0;
constexpr auto FirstTrackRepeat = 250ms;
constexpr auto NextTrackRepeat = 50ms;

// Rectangles of the scene hold their edges.
bool Inside(const QRectF &rect, const QPointF &p)
{
    // With inclusive edges, two bands that share an edge both contain a point on it, so the order
    // in which callers test them decides.
    return p.x() >= rect.left() && p.x() <= rect.right() && p.y() >= rect.top()
           && p.y() <= rect.bottom();
}

} // namespace

double GraphControl::EstimateSampleStep() const
{
    // The longest series sets the step: 61 points over 30 days give 30 / 60 = 0.5 days, and so a
    // minimum span of 5 days for zooming. Starting at 1 makes empty data and single points fall
    // back to the whole span, with no division by zero.
    std::size_t n = 1;
    for (const GraphSeries &series : m_Data->SeriesItems())
        n = std::max(n, series.Count());
    const TimeAxisDefinition &axis = m_Data->TimeAxis();
    const double span = axis.MaxX - axis.MinX;
    return n < 2 ? span : span / static_cast<double>(n - 1);
}

const Layout::ValueAxisLayout *GraphControl::FindAxisBand(const QPointF &point) const
{
    // The result points into m_Scene and lives only as long as that scene, so copy what is needed
    // before anything can rebuild it.
    for (const Layout::ValueAxisLayout &axis : m_Scene->ValueAxes) {
        if (Inside(axis.Band, point))
            return &axis;
    }
    return nullptr;
}

void GraphControl::SetHover(std::optional<GraphHitResult> hover)
{
    if (hover == m_HoverResult)
        return;
    // Only what the overlay painted and will paint is drawn again.
    const QRegion before = m_OverlayLayer.PaintedRegion();
    m_HoverResult = std::move(hover);
    m_OverlayLayer.SetHover(m_HoverResult);
    // The old region erases the previous hover and the new one draws the next. During a paint no
    // update is asked for, because paintEvent renders the overlay after the rebuild that clears
    // the hover.
    if (!m_Painting)
        update(before + m_OverlayLayer.PaintedRegion());
    emit HoverResultChanged();
}

void GraphControl::ClearHover()
{
    if (m_HoverResult)
        SetHover(std::nullopt);
}

void GraphControl::UpdateCursor(const QPointF &point)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // The order matters: the scroll bar wins over the bands, and a hit point wins over the plot
    // around it. The hover must be set before this runs, since m_HoverResult picks the pointing
    // hand.
    if (m_Scene) {
        const auto &bar = m_Scene->ScrollBar;
        if (bar && bar->IsScrollable && Inside(bar->Band, point))
            shape = Qt::ArrowCursor;
        else if (Inside(m_Scene->TimeAxisBand, point))
            shape = Qt::SizeHorCursor;
        else if (FindAxisBand(point))
            shape = Qt::SizeVerCursor;
        else if (m_HoverResult)
            shape = Qt::PointingHandCursor;
        else if (Inside(m_Scene->PlotArea, point))
            shape = Qt::CrossCursor;
    }
    if (cursor().shape() != shape)
        setCursor(shape);
}

void GraphControl::SetThumbHot(bool hot)
{
    if (m_ScrollBarLayer.IsThumbHot() == hot)
        return;
    m_ScrollBarLayer.SetThumbHot(hot);
    RepaintScrollBar();
}

void GraphControl::SetThumbPressed(bool pressed)
{
    if (m_ScrollBarLayer.IsThumbPressed() == pressed)
        return;
    m_ScrollBarLayer.SetThumbPressed(pressed);
    RepaintScrollBar();
}

void GraphControl::RepaintScrollBar()
{
    if (m_Painting)
        return;
    // Updating just the band is enough, as the bar is drawn live over the cached base image.
    // Without a bar there is no band, and the layer's repaint handler updates the whole control.
    if (m_Scene && m_Scene->ScrollBar)
        update(m_Scene->ScrollBar->Band.toAlignedRect());
    else
        m_ScrollBarLayer.RequestRepaint();
}

void GraphControl::UpdateScrollBarHover(const QPointF &point)
{
    const auto &bar = m_Scene->ScrollBar;
    SetThumbHot(bar && bar->IsScrollable && Inside(bar->Thumb, point));
}

void GraphControl::mousePressEvent(QMouseEvent *event)
{
    HandlePress(event, false);
}

// Qt sends press, release, double click, release: the double click is the second press.
void GraphControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    HandlePress(event, true);
}

void GraphControl::HandlePress(QMouseEvent *event, bool doubleClick)
{
    // The press must be tested against the current layout. The rebuild can also leave no scene, so
    // the checks come after it.
    RunPendingRebuild();
    if (m_IsSuspended || !m_Scene || !m_Data || event->button() != Qt::LeftButton)
        return;
    const QPointF point = event->position();
    const auto &bar = m_Scene->ScrollBar;
    // Tested before the double click, so that quick repeated presses on the track each page.
    if (bar && bar->IsScrollable && Inside(bar->Band, point)) {
        BeginScrollBarGesture(point);
        event->accept();
    } else if (doubleClick) {
        HandleDoubleClick(point);
        event->accept();
    } else if (Inside(m_Scene->TimeAxisBand, point)) {
        BeginDrag(DragMode::TimeZoom, point);
        event->accept();
    } else if (const Layout::ValueAxisLayout *axis = FindAxisBand(point)) {
        // The id is copied because the drag outlives the scene that axis points into.
        m_DraggedAxisId = axis->AxisId;
        BeginDrag(DragMode::AxisRange, point);
        event->accept();
    } else if (Inside(m_Scene->PlotArea, point)) {
        BeginDrag(DragMode::Pan, point);
        event->accept();
    }
}

// Every drag computes its window from the one at the press and the whole displacement since.
void GraphControl::BeginDrag(DragMode mode, const QPointF &point)
{
    m_DragMode = mode;
    m_DragStart = point;
    // CurrentViewport fills in the default window when none is set, so the drag updates can rely
    // on a value here.
    m_DragStartViewport = CurrentViewport();
    ClearHover();
}

void GraphControl::BeginScrollBarGesture(const QPointF &point)
{
    const Layout::ScrollBarLayout &bar = *m_Scene->ScrollBar;
    if (Inside(bar.Thumb, point)) {
        // Keeps the grabbed spot under the pointer: a thumb at 100 pressed at 112 gives 12, and a
        // move to 150 then asks for a left edge of 138.
        m_ThumbGrabOffset = point.x() - bar.Thumb.left();
        SetThumbPressed(true);
        BeginDrag(DragMode::ThumbDrag, point);
        return;
    }
    // The direction is fixed at the press; later moves change only m_TrackPointerX.
    m_TrackDirection = bar.Thumb.left() > point.x() ? -1.0 : 1.0;
    m_TrackPointerX = point.x();
    BeginDrag(DragMode::TrackRepeat, point);
    // The first page comes at once. Wait also starts the repeat, since the pointer may still move
    // away from the thumb.
    if (PageTowardPointer() != PageAnswer::Stop)
        StartTrackRepeat();
}

GraphControl::PageAnswer GraphControl::PageTowardPointer()
{
    // This also lays out the previous page's window; with a stale thumb the comparison below could
    // page past the pointer.
    if (!ReadyToScroll())
        return PageAnswer::Stop;
    const QRectF &thumb = m_Scene->ScrollBar->Thumb;
    // The thumb has reached the pointer: wait, in case the pointer moves on.
    if (m_TrackDirection > 0 ? !(m_TrackPointerX > thumb.right())
                             : !(m_TrackPointerX < thumb.left()))
        return PageAnswer::Wait;
    const GraphViewport before = CurrentViewport();
    ScrollByStep(m_TrackDirection, TrackPage);
    // An unchanged window means there is nothing further to scroll in this direction.
    return CurrentViewport() == before ? PageAnswer::Stop : PageAnswer::Moved;
}

void GraphControl::StartTrackRepeat()
{
    StopTrackRepeat();
    m_TrackRepeat.emplace();
    // The coroutine gets its own share of the clock and a token, so neither depends on the
    // control's lifetime.
    auto run = RunTrackRepeat(m_Clock, m_TrackRepeat->get_token());
    Platform::Async::FireAndForget(std::move(run));
}

// Pages again 250 ms after the press and then every 50 ms, until the window reaches the end.
QCoro::Task<void> GraphControl::RunTrackRepeat(std::shared_ptr<Platform::IClock> clock,
                                               std::stop_token token)
{
    try {
        auto first = clock->Delay(FirstTrackRepeat, token);
        co_await std::move(first);
        // A stopped token means the control may be gone: touch nothing then.
        while (!token.stop_requested()) {
            if (PageTowardPointer() == PageAnswer::Stop) {
                // The run is over, so its stop source is dropped; the drag mode stays TrackRepeat
                // until the gesture ends.
                m_TrackRepeat.reset();
                co_return;
            }
            auto next = clock->Delay(NextTrackRepeat, token);
            co_await std::move(next);
        }
    } catch (const Platform::OperationCanceledError &) { }
}

void GraphControl::StopTrackRepeat()
{
    if (m_TrackRepeat) {
        // Needed before the reset: destroying a stop_source does not request a stop, and the
        // coroutine would go on paging.
        m_TrackRepeat->request_stop();
        m_TrackRepeat.reset();
    }
}

void GraphControl::EndGesture()
{
    // Works with no gesture in progress too, so hiding, suspending and deactivation can call it
    // unconditionally.
    StopTrackRepeat();
    SetThumbPressed(false);
    m_DragMode = DragMode::None;
    m_DragStartViewport.reset();
    m_DraggedAxisId.reset();
}

void GraphControl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_IsSuspended || !m_Scene || !m_Data)
        return;
    const QPointF point = event->position();
    switch (m_DragMode) {
    case DragMode::Pan:
        UpdatePan(point);
        return;
    case DragMode::TimeZoom:
        UpdateTimeZoom(point);
        return;
    case DragMode::AxisRange:
        UpdateAxisRange(point);
        return;
    case DragMode::ThumbDrag:
        UpdateScrollThumb(point);
        return;
    case DragMode::TrackRepeat:
        // Nothing scrolls here; the repeat reads the new position at its next tick.
        m_TrackPointerX = point.x();
        return;
    case DragMode::None:
        break;
    }
    SetHover(GraphHitTester::HitTest(*m_Data, *m_Scene, point));
    UpdateScrollBarHover(point);
    UpdateCursor(point);
}

void GraphControl::UpdatePan(const QPointF &point)
{
    // Start minus current: a drag from 300 to 350 passes -50.
    SetViewport(GraphViewportMath::Pan(*m_DragStartViewport, m_DragStart.x() - point.x(),
                                       m_Scene->PlotArea.width(), m_Data->TimeAxis()));
}

// Dragging right widens the window; its right edge stays.
void GraphControl::UpdateTimeZoom(const QPointF &point)
{
    // The exponential keeps the factor positive and symmetric: 100 pixels right give about 1.49,
    // 100 left about 0.67, and their product is 1.
    const double factor = std::exp(DragZoomRate * (point.x() - m_DragStart.x()));
    SetViewport(GraphViewportMath::Zoom(*m_DragStartViewport, factor,
                                        MinimumSpanInSamples * EstimateSampleStep(),
                                        m_Data->TimeAxis()));
}

// Dragging down widens the range about its centre.
void GraphControl::UpdateAxisRange(const QPointF &point)
{
    if (!m_DragStartViewport || !m_DraggedAxisId)
        return;
    const auto &axes = m_Data->Axes.ValueAxisItems();
    // Looked up by id on each move because the data can be replaced during a drag; if the axis is
    // gone, the move does nothing.
    const auto axis = std::find_if(axes.begin(), axes.end(), [&](const ValueAxisDefinition &a) {
        return a.AxisId == *m_DraggedAxisId;
    });
    if (axis == axes.end())
        return;
    const double factor = std::exp(DragZoomRate * (point.y() - m_DragStart.y()));
    const AxisRange current = m_DragStartViewport->EffectiveRange(*axis);
    const AxisRange adjusted = GraphViewportMath::AdjustAxisRange(current, factor);
    // If the range comes out the same, the window from the press is set as it was, without writing
    // a range for this axis.
    SetViewport(adjusted == current ? *m_DragStartViewport
                                    : m_DragStartViewport->WithAxisRange(axis->AxisId, adjusted));
}

void GraphControl::UpdateScrollThumb(const QPointF &point)
{
    const auto &bar = m_Scene->ScrollBar;
    // A rebuild during the drag can leave the scene without a bar.
    if (!bar)
        return;
    SetViewport(
        GraphScrollBarMath::WindowAtThumbLeft(*m_DragStartViewport, bar->Track, bar->Thumb.width(),
                                              point.x() - m_ThumbGrabOffset, m_Data->TimeAxis()));
}

void GraphControl::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    EndGesture();
}

void GraphControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // While a button is held, Qt keeps sending moves from outside the widget, so the drag and the
    // thumb highlight continue.
    if (m_DragMode != DragMode::None)
        return;
    ClearHover();
    SetThumbHot(false);
}

void GraphControl::wheelEvent(QWheelEvent *event)
{
    // Ignored up front, so each early return lets the event go on to the parent widget; only a
    // handled wheel accepts it.
    event->ignore();
    if (m_IsSuspended || m_DragMode != DragMode::None || !m_Scene || !m_Data)
        return;
    const QPointF point = event->position();
    const auto &bar = m_Scene->ScrollBar;
    const bool overScrollBar = bar && bar->IsScrollable && Inside(bar->Band, point);
    if (!overScrollBar && !Inside(m_Scene->PlotArea, point)
        && !Inside(m_Scene->TimeAxisBand, point))
        return;
    // A delta of 30 counts as 0.25 notch. The limit of 10 keeps one event's zoom factor between
    // about 0.30 and 3.32.
    const double delta
        = std::clamp(event->angleDelta().y() / WheelUnit, -WheelDeltaLimit, WheelDeltaLimit);
    if (delta == 0 || std::isnan(delta))
        return;
    const TimeAxisDefinition &timeAxis = m_Data->TimeAxis();
    if (overScrollBar) {
        // Forward moves toward earlier times.
        SetViewport(GraphScrollBarMath::Step(CurrentViewport(), -delta, WheelScrollStep, timeAxis));
    } else {
        const QRectF &plot = m_Scene->PlotArea;
        // The pointer's place across the plot: at 150, with the plot starting at 50 and 400 wide,
        // it is 0.25. A plot without width uses the centre.
        const double anchor = plot.width() > 0 ? (point.x() - plot.left()) / plot.width() : 0.5;
        SetViewport(GraphViewportMath::ZoomAt(CurrentViewport(), std::exp(WheelZoomRate * delta),
                                              anchor, MinimumSpanInSamples * EstimateSampleStep(),
                                              timeAxis));
        // The rebuild clears the hover, so it runs now and the hit test then uses the new
        // geometry. References into the old scene must not be used after it, and a failed layout
        // leaves no scene.
        RunPendingRebuild();
        if (m_Scene)
            SetHover(GraphHitTester::HitTest(*m_Data, *m_Scene, point));
    }
    event->accept();
}

void GraphControl::HandleDoubleClick(const QPointF &point)
{
    const GraphViewport current = CurrentViewport();
    if (Inside(m_Scene->TimeAxisBand, point)) {
        const GraphViewport whole = DefaultViewportFor(*m_Data);
        // Only the times are reset. The viewport becomes an explicit window rather than unset.
        SetViewport(current.WithTimes(whole.TimeMin(), whole.TimeMax()));
    } else if (const Layout::ValueAxisLayout *axis = FindAxisBand(point)) {
        SetViewport(current.WithoutAxisRange(axis->AxisId));
    } else if (Inside(m_Scene->PlotArea, point)) {
        if (const auto hit = GraphHitTester::HitTest(*m_Data, *m_Scene, point))
            emit SeriesPointActivated(this, *hit);
    }
}

} // namespace Qv::Controls::Graphs
