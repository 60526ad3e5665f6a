#include "GraphControl.h"

#include "Automation/GraphControlAutomationPeer.h"

#include <Qv.Controls.Graphs/ForkJoinPool.h>
#include <Qv.Controls.Graphs/GraphScrollBarMath.h>
#include <Qv.Controls.Graphs/ImagePixels.h>

#include <QAccessible>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <mutex>

namespace Qv::Controls::Graphs {

namespace {

constexpr QSize DesiredSize(400, 300);
// A new window repaints every layer but the legend.
constexpr auto ViewportLayers = GraphControl::LayerMask::AxisGrid | GraphControl::LayerMask::Series
                                | GraphControl::LayerMask::ScrollBar
                                | GraphControl::LayerMask::Overlay;

bool Has(int mask, GraphControl::LayerMask bit)
{
    return (mask & static_cast<int>(bit)) != 0;
}

bool IsWhole(double v)
{
    return v == std::round(v);
}

// The image a raster painter writes into (a window's backing store, or the image a widget is
// rendered into), when it is one.
QImage *PaintedImage(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(device);
}

} // namespace

GraphControl::GraphControl(QWidget *parent, std::shared_ptr<Platform::IClock> clock,
                           std::shared_ptr<const Layout::ITextShaper> shaper)
    : QWidget(parent)
    , m_Engine(shaper)
    , m_OverlayLayer(shaper)
    , m_Clock(clock ? std::move(clock) : Platform::SystemClock::Instance())
{
    static std::once_flag s_Factory;
    std::call_once(s_Factory, [] {
        QAccessible::installFactory(&Automation::GraphControlAutomationPeer::Create);
    });
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The control paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The layers' repaints: the base layers are drawn into one cached image.
    for (Rendering::GraphRenderLayer *layer :
         {static_cast<Rendering::GraphRenderLayer *>(&m_AxisGridLayer),
          static_cast<Rendering::GraphRenderLayer *>(&m_SeriesLayer),
          static_cast<Rendering::GraphRenderLayer *>(&m_LegendLayer)}) {
        layer->SetRepaintHandler([this] {
            m_BaseImageValid = false;
            if (!m_Painting)
                update();
        });
    }
    for (Rendering::GraphRenderLayer *layer :
         {static_cast<Rendering::GraphRenderLayer *>(&m_ScrollBarLayer),
          static_cast<Rendering::GraphRenderLayer *>(&m_OverlayLayer)}) {
        layer->SetRepaintHandler([this] {
            if (!m_Painting)
                update();
        });
    }
}

GraphControl::~GraphControl()
{
    StopTrackRepeat();
    // The accessibility cache deletes the peer only once the widget base announces its end.
    if (m_Peer)
        m_Peer->ForgetOwner();
}

QSize GraphControl::sizeHint() const
{
    return DesiredSize;
}

void GraphControl::SetData(std::shared_ptr<const GraphData> graphData)
{
    if (graphData == m_Data)
        return;
    m_Data = std::move(graphData);
    ScheduleSceneRebuild(LayerMask::All);
    emit DataChanged();
}

void GraphControl::SetAppearance(Layout::GraphAppearancePtr appearance)
{
    if (appearance == m_Appearance)
        return;
    m_Appearance = std::move(appearance);
    ScheduleSceneRebuild(LayerMask::All);
    emit AppearanceChanged();
}

void GraphControl::SetViewport(std::optional<GraphViewport> viewport)
{
    if (viewport == m_Viewport)
        return;
    const std::optional<ScrollState> oldState = ScrollStateFor(m_Viewport);
    m_Viewport = std::move(viewport);
    ScheduleSceneRebuild(ViewportLayers);
    if (m_Peer)
        m_Peer->NotifyScrollStateChanged(oldState, ScrollStateFor(m_Viewport));
    emit ViewportChanged(m_Viewport);
}

void GraphControl::SetIsSuspended(bool suspended)
{
    if (suspended == m_IsSuspended)
        return;
    m_IsSuspended = suspended;
    if (suspended)
        EndGesture();
    ScheduleSceneRebuild(LayerMask::All);
    emit IsSuspendedChanged(suspended);
}

void GraphControl::SetScrollBarVisibility(GraphScrollBarVisibility visibility)
{
    if (visibility == m_ScrollBarVisibility)
        return;
    m_ScrollBarVisibility = visibility;
    ScheduleSceneRebuild(LayerMask::All);
    emit ScrollBarVisibilityChanged();
}

GraphViewport GraphControl::DefaultViewportFor(const GraphData &data)
{
    const TimeAxisDefinition &axis = data.TimeAxis();
    const double whole = axis.MaxX - axis.MinX;
    const std::optional<double> &span = axis.DefaultVisibleSpanDays;
    const double shown = span && !std::isnan(*span) ? std::min(*span, whole) : whole;
    return GraphViewport(axis.MaxX - shown, axis.MaxX);
}

GraphViewport GraphControl::CurrentViewport() const
{
    return m_Viewport ? *m_Viewport : DefaultViewportFor(*m_Data);
}

Layout::GraphAppearancePtr GraphControl::EffectiveAppearance() const
{
    return m_Appearance ? m_Appearance : Layout::GraphAppearance::Default();
}

std::optional<GraphControl::ScrollState>
GraphControl::ScrollStateFor(const std::optional<GraphViewport> &viewport) const
{
    if (!m_Data || !m_Scene || !m_Scene->ScrollBar)
        return std::nullopt;
    const TimeAxisDefinition &axis = m_Data->TimeAxis();
    const double total = axis.MaxX - axis.MinX;
    if (!std::isfinite(total) || !(total > 0))
        return std::nullopt;
    const GraphViewport v = viewport ? *viewport : DefaultViewportFor(*m_Data);
    ScrollState state;
    state.Fraction
        = GraphScrollBarMath::ScrollFraction(v.TimeMin(), v.TimeMax(), axis.MinX, axis.MaxX);
    state.ViewSize = std::clamp((v.TimeMax() - v.TimeMin()) / total, 0.0, 1.0);
    state.IsScrollable
        = GraphScrollBarMath::IsScrollable(v.TimeMin(), v.TimeMax(), axis.MinX, axis.MaxX);
    return state;
}

// Scrolling needs data and a scroll bar that can scroll in the scene laid out now.
bool GraphControl::ReadyToScroll()
{
    if (!m_Data)
        return false;
    RunPendingRebuild();
    return m_Scene && m_Scene->ScrollBar && m_Scene->ScrollBar->IsScrollable;
}

void GraphControl::ScrollToFraction(double fraction)
{
    if (!ReadyToScroll())
        return;
    SetViewport(
        GraphScrollBarMath::WindowAtFraction(CurrentViewport(), fraction, m_Data->TimeAxis()));
}

void GraphControl::ScrollByStep(double direction, double fraction)
{
    if (!ReadyToScroll())
        return;
    SetViewport(
        GraphScrollBarMath::Step(CurrentViewport(), direction, fraction, m_Data->TimeAxis()));
}

// Many changes in one turn of the event loop cost one layout: the rebuild waits for the next
// paint of a visible control, or for a posted call of a hidden one.
void GraphControl::ScheduleSceneRebuild(LayerMask mask)
{
    m_PendingMask |= static_cast<int>(mask);
    m_RebuildPending = true;
    if (m_RebuildScheduled)
        return;
    m_RebuildScheduled = true;
    if (isVisible()) {
        if (!m_Painting)
            update();
    } else {
        QMetaObject::invokeMethod(this, &GraphControl::FlushSceneRebuild, Qt::QueuedConnection);
    }
}

void GraphControl::FlushSceneRebuild()
{
    m_RebuildScheduled = false;
    if (m_RebuildPending)
        RebuildScene(static_cast<LayerMask>(m_PendingMask), size());
}

// Input that needs the current scene lays out at once what is pending.
void GraphControl::RunPendingRebuild()
{
    if (m_RebuildPending)
        RebuildScene(static_cast<LayerMask>(m_PendingMask), size());
}

void GraphControl::RebuildScene(LayerMask mask, const QSizeF &size)
{
    m_RebuildPending = false;
    m_PendingMask = 0;
    const Layout::GraphAppearancePtr appearance = EffectiveAppearance();
    Layout::GraphScenePtr scene;
    if (!m_IsSuspended && m_Data && size.width() > 0 && size.height() > 0) {
        ++m_LayoutCount;
        try {
            scene = m_Engine.Layout(m_Data, appearance, CurrentViewport(), size,
                                    devicePixelRatioF(), m_ScrollBarVisibility);
        } catch (...) {
            // A host calendar or formatter that fails must not take the window down.
            m_Logger.LogError(QStringLiteral("The graph could not be laid out"),
                              std::current_exception());
            scene = nullptr;
        }
    }
    m_Scene = scene;
    for (Rendering::GraphRenderLayer *layer :
         {static_cast<Rendering::GraphRenderLayer *>(&m_AxisGridLayer),
          static_cast<Rendering::GraphRenderLayer *>(&m_SeriesLayer),
          static_cast<Rendering::GraphRenderLayer *>(&m_LegendLayer),
          static_cast<Rendering::GraphRenderLayer *>(&m_ScrollBarLayer),
          static_cast<Rendering::GraphRenderLayer *>(&m_OverlayLayer)})
        layer->SetScene(scene);
    m_ScrollBarLayer.SetAppearance(appearance);
    m_OverlayLayer.SetAppearance(appearance);
    m_OverlayLayer.SetTimeAxis(m_Data ? m_Data->Axes.TimeAxis : std::nullopt);
    ClearHover();
    RepaintLayers(mask);
    if (!m_Painting)
        update();
}

void GraphControl::RepaintLayers(LayerMask mask)
{
    const int bits = static_cast<int>(mask);
    if (Has(bits, LayerMask::AxisGrid))
        m_AxisGridLayer.RequestRepaint();
    if (Has(bits, LayerMask::Series))
        m_SeriesLayer.RequestRepaint();
    if (Has(bits, LayerMask::Legend))
        m_LegendLayer.RequestRepaint();
    if (Has(bits, LayerMask::ScrollBar))
        m_ScrollBarLayer.RequestRepaint();
    if (Has(bits, LayerMask::Overlay))
        m_OverlayLayer.RequestRepaint();
}

void GraphControl::RenderBaseImage()
{
    const double dpr = devicePixelRatioF();
    const QSize pixels(qCeil(width() * dpr), qCeil(height() * dpr));
    if (m_BaseImage.size() != pixels || m_BaseImage.devicePixelRatio() != dpr) {
        m_BaseImage = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_BaseImage.setDevicePixelRatio(dpr);
    }
    // An opaque plain background over the whole image is written as pixels, on the painting
    // threads; nothing drawn over it with source-over can make a pixel translucent.
    const QBrush &background = m_Scene->Background;
    m_BaseImageOpaque = background.style() == Qt::SolidPattern && background.color().alpha() == 255;
    const bool wholePixels = IsWhole(width() * dpr) && IsWhole(height() * dpr);
    if (m_BaseImageOpaque && wholePixels)
        FillPixels(m_BaseImage, qPremultiply(background.color().rgba()), &ForkJoinPool::Shared());
    QPainter painter(&m_BaseImage);
    if (!m_BaseImageOpaque || !wholePixels) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), background);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    m_AxisGridLayer.Render(painter);
    m_SeriesLayer.Render(painter);
    m_LegendLayer.Render(painter);
    m_BaseImageValid = true;
}

// The base image copied pixel for pixel into the image the painter paints on, on the painting
// threads, where that is what Qt's own copy would give: a raster image of the same format (or
// plain RGB under an opaque base), a whole pixel ratio and no clip of the painter's own.
bool GraphControl::CopyBaseImageDirect(QPainter &painter, const QRegion &region)
{
    QImage *target = PaintedImage(painter);
    if (!target || painter.hasClipping())
        return false;
    if (target->format() != m_BaseImage.format()
        && !(target->format() == QImage::Format_RGB32 && m_BaseImageOpaque))
        return false;
    const double dpr = m_BaseImage.devicePixelRatio();
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != dpr || toDevice.m22() != dpr
        || !IsWhole(dpr) || !IsWhole(toDevice.dx()) || !IsWhole(toDevice.dy()))
        return false;
    const auto scale = static_cast<int>(dpr);
    const QPoint offset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    QRegion pixels;
    for (const QRect &rect : region)
        pixels += QRect(rect.topLeft() * scale + offset, rect.size() * scale);
    pixels &= QRect(QPoint(0, 0), target->size()) & m_BaseImage.rect().translated(offset);
    const QRegion systemClip = painter.paintEngine()->systemClip();
    if (!systemClip.isEmpty())
        pixels &= systemClip;
    for (const QRect &rect : pixels)
        CopyPixels(m_BaseImage, rect.translated(-offset), *target, rect.topLeft(),
                   &ForkJoinPool::Shared());
    return true;
}

void GraphControl::paintEvent(QPaintEvent *event)
{
    m_Painting = true;
    // Qt tells no widget of a new pixel ratio; a scene laid out for another one is redone.
    if (m_Scene && m_Scene->RenderScaling != devicePixelRatioF())
        ScheduleSceneRebuild(LayerMask::All);
    m_RebuildScheduled = false;
    RunPendingRebuild();
    QPainter painter(this);
    if (!m_Scene) {
        painter.fillRect(event->rect(), EffectiveAppearance()->PlotBackground);
        m_Painting = false;
        return;
    }
    if (!m_BaseImageValid || m_BaseImage.devicePixelRatio() != devicePixelRatioF())
        RenderBaseImage();
    // Only the region asked for is copied from the base layers: a hover asks for little.
    if (!CopyBaseImageDirect(painter, event->region())) {
        const double dpr = m_BaseImage.devicePixelRatio();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const int bandRows = std::max(1, static_cast<int>(Rendering::QtThreadedFillRows / dpr));
        for (const QRect &rect : event->region()) {
            for (int top = rect.top(); top <= rect.bottom(); top += bandRows) {
                const QRect band(rect.left(), top, rect.width(),
                                 std::min(bandRows, rect.bottom() + 1 - top));
                painter.drawImage(band, m_BaseImage,
                                  QRectF(QPointF(band.topLeft()) * dpr, QSizeF(band.size()) * dpr));
            }
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    m_ScrollBarLayer.Render(painter);
    m_OverlayLayer.Render(painter);
    m_Painting = false;
}

// A new size lays out at once, not at the next frame.
void GraphControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_Scene || m_Scene->Size != QSizeF(event->size()))
        RebuildScene(LayerMask::All, event->size());
}

void GraphControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ScheduleSceneRebuild(LayerMask::All);
}

void GraphControl::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    EndGesture();
    // A pending rebuild waits for the next change or for the control to be shown again.
    m_RebuildScheduled = false;
}

void GraphControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A window that loses activation takes the pointer with it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        EndGesture();
}

Automation::GraphControlAutomationPeer *GraphControl::OnCreateAutomationPeer()
{
    m_Peer = new Automation::GraphControlAutomationPeer(this);
    return m_Peer;
}

} // namespace Qv::Controls::Graphs
