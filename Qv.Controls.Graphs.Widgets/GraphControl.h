#pragma once

#include <Qv.Controls.Graphs/GraphData.h>
#include <Qv.Controls.Graphs/GraphHitResult.h>
#include <Qv.Controls.Graphs/GraphScrollBarVisibility.h>
#include <Qv.Controls.Graphs/GraphViewport.h>
#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>
#include <Qv.Controls.Graphs/Layout/GraphLayoutEngine.h>
#include <Qv.Controls.Graphs/Rendering/OverlayLayer.h>
#include <Qv.Controls.Graphs/Rendering/ScrollBarLayer.h>
#include <Qv.Controls.Graphs/Rendering/SeriesLayer.h>
#include <Qv.Platform/Clock.h>
#include <Qv.Platform/Logger.h>

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <stop_token>

namespace Qv::Controls::Graphs {

namespace Automation {
class GraphControlAutomationPeer;
}

// The interactive time-series graph: lays the host's data out into a scene once per frame,
// draws it in five layers and turns pointer and wheel input into new viewports, a hover result
// and point activations. Takes no keyboard input; assistive technology scrolls it through its
// accessibility peer.
class GraphControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<const Qv::Controls::Graphs::GraphData> Data READ Data WRITE SetData
                   NOTIFY DataChanged)
    Q_PROPERTY(Qv::Controls::Graphs::Layout::GraphAppearancePtr Appearance READ Appearance WRITE
                   SetAppearance NOTIFY AppearanceChanged)
    Q_PROPERTY(std::optional<Qv::Controls::Graphs::GraphViewport> Viewport READ Viewport WRITE
                   SetViewport NOTIFY ViewportChanged)
    Q_PROPERTY(bool IsSuspended READ IsSuspended WRITE SetIsSuspended NOTIFY IsSuspendedChanged)
    Q_PROPERTY(
        Qv::Controls::Graphs::GraphScrollBarVisibility ScrollBarVisibility READ ScrollBarVisibility
            WRITE SetScrollBarVisibility NOTIFY ScrollBarVisibilityChanged)
    Q_PROPERTY(std::optional<Qv::Controls::Graphs::GraphHitResult> HoverResult READ HoverResult
                   NOTIFY HoverResultChanged)

public:
    // One bit per render layer; a rebuild repaints the layers whose bits are set.
    enum class LayerMask : int {
        None = 0,
        AxisGrid = 1,
        Series = 2,
        Legend = 4,
        ScrollBar = 8,
        Overlay = 16,
        All = 31,
    };

    // Where the window stands in the time axis, for the accessibility peer.
    struct ScrollState
    {
        double Fraction = 0.0;
        double ViewSize = 0.0;
        bool IsScrollable = false;

        friend bool operator==(const ScrollState &a, const ScrollState &b)
        {
            return Internal::SameDouble(a.Fraction, b.Fraction)
                   && Internal::SameDouble(a.ViewSize, b.ViewSize)
                   && a.IsScrollable == b.IsScrollable;
        }
    };

    // The gesture in progress.
    enum class DragMode {
        None = 0,
        Pan = 1,
        TimeZoom = 2,
        AxisRange = 3,
        ThumbDrag = 4,
        TrackRepeat = 5
    };

    // The clock times the scroll bar's track repeat; the shaper measures and draws texts.
    explicit GraphControl(QWidget *parent = nullptr,
                          std::shared_ptr<Platform::IClock> clock = nullptr,
                          std::shared_ptr<const Layout::ITextShaper> shaper = nullptr);
    ~GraphControl() override;

    const std::shared_ptr<const GraphData> &Data() const noexcept { return m_Data; }
    void SetData(std::shared_ptr<const GraphData> graphData);
    const Layout::GraphAppearancePtr &Appearance() const noexcept { return m_Appearance; }
    void SetAppearance(Layout::GraphAppearancePtr appearance);
    const std::optional<GraphViewport> &Viewport() const noexcept { return m_Viewport; }
    void SetViewport(std::optional<GraphViewport> viewport);
    bool IsSuspended() const noexcept { return m_IsSuspended; }
    void SetIsSuspended(bool suspended);
    Qv::Controls::Graphs::GraphScrollBarVisibility ScrollBarVisibility() const noexcept
    {
        return m_ScrollBarVisibility;
    }
    void SetScrollBarVisibility(Qv::Controls::Graphs::GraphScrollBarVisibility visibility);
    const std::optional<GraphHitResult> &HoverResult() const noexcept { return m_HoverResult; }

    // The window shown when no viewport is set: the last default span of the time axis.
    static GraphViewport DefaultViewportFor(const GraphData &data);
    // Absent without data, scene or scroll bar, or when the time axis has no positive span.
    std::optional<ScrollState> ScrollStateFor(const std::optional<GraphViewport> &viewport) const;
    // The accessibility peer's scrolling.
    void ScrollToFraction(double fraction);
    void ScrollByStep(double direction, double fraction);

    // What a test or a diagnostic may read: the current scene, how many layouts ran so far,
    // the gesture in progress.
    const Layout::GraphScenePtr &Scene() const noexcept { return m_Scene; }
    quint64 LayoutCount() const noexcept { return m_LayoutCount; }
    DragMode CurrentDragMode() const noexcept { return m_DragMode; }
    void SetLogger(Platform::Logger logger) { m_Logger = std::move(logger); }

    QSize sizeHint() const override;

signals:
    void DataChanged();
    void AppearanceChanged();
    void ViewportChanged(const std::optional<Qv::Controls::Graphs::GraphViewport> &viewport);
    void IsSuspendedChanged(bool suspended);
    void ScrollBarVisibilityChanged();
    void HoverResultChanged();
    void SeriesPointActivated(Qv::Controls::Graphs::GraphControl *sender,
                              const Qv::Controls::Graphs::GraphHitResult &hit);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class Automation::GraphControlAutomationPeer;
    enum class PageAnswer { Moved, Wait, Stop };

    // Scheduling and rebuilding.
    void ScheduleSceneRebuild(LayerMask mask);
    void FlushSceneRebuild();
    void RunPendingRebuild();
    void RebuildScene(LayerMask mask, const QSizeF &size);
    void RepaintLayers(LayerMask mask);
    Layout::GraphAppearancePtr EffectiveAppearance() const;
    GraphViewport CurrentViewport() const;
    bool ReadyToScroll();
    void RenderBaseImage();
    bool CopyBaseImageDirect(QPainter &painter, const QRegion &region);

    // Gestures.
    void HandlePress(QMouseEvent *event, bool doubleClick);
    void BeginDrag(DragMode mode, const QPointF &point);
    void BeginScrollBarGesture(const QPointF &point);
    void UpdatePan(const QPointF &point);
    void UpdateTimeZoom(const QPointF &point);
    void UpdateAxisRange(const QPointF &point);
    void UpdateScrollThumb(const QPointF &point);
    PageAnswer PageTowardPointer();
    void StartTrackRepeat();
    QCoro::Task<void> RunTrackRepeat(std::shared_ptr<Platform::IClock> clock,
                                     std::stop_token token);
    void StopTrackRepeat();
    void EndGesture();
    void UpdateScrollBarHover(const QPointF &point);
    void SetThumbHot(bool hot);
    void SetThumbPressed(bool pressed);
    void RepaintScrollBar();
    void HandleDoubleClick(const QPointF &point);
    double EstimateSampleStep() const;
    const Layout::ValueAxisLayout *FindAxisBand(const QPointF &point) const;
    void SetHover(std::optional<GraphHitResult> hover);
    void ClearHover();
    void UpdateCursor(const QPointF &point);

    // The accessibility peer, once created.
    Automation::GraphControlAutomationPeer *OnCreateAutomationPeer();
    void ForgetAutomationPeer() noexcept { m_Peer = nullptr; }

    std::shared_ptr<const GraphData> m_Data;
    Layout::GraphAppearancePtr m_Appearance;
    std::optional<GraphViewport> m_Viewport;
    bool m_IsSuspended = false;
    Qv::Controls::Graphs::GraphScrollBarVisibility m_ScrollBarVisibility
        = GraphScrollBarVisibility::Always;
    std::optional<GraphHitResult> m_HoverResult;

    Layout::GraphLayoutEngine m_Engine;
    Rendering::AxisGridLayer m_AxisGridLayer;
    Rendering::SeriesLayer m_SeriesLayer;
    Rendering::LegendLayer m_LegendLayer;
    Rendering::ScrollBarLayer m_ScrollBarLayer;
    Rendering::OverlayLayer m_OverlayLayer;
    Layout::GraphScenePtr m_Scene;
    quint64 m_LayoutCount = 0;

    int m_PendingMask = 0;
    bool m_RebuildPending = false;
    bool m_RebuildScheduled = false;
    bool m_Painting = false;
    // The base layers (background, axis grid, series, legend) drawn once per rebuild; a hover
    // or a scroll-bar state change draws only the live layers over it.
    QImage m_BaseImage;
    bool m_BaseImageValid = false;
    // Whether every pixel of the base image is opaque (its background is).
    bool m_BaseImageOpaque = false;

    DragMode m_DragMode = DragMode::None;
    QPointF m_DragStart;
    std::optional<GraphViewport> m_DragStartViewport;
    std::optional<QString> m_DraggedAxisId;
    double m_ThumbGrabOffset = 0.0;
    double m_TrackDirection = 1.0;
    double m_TrackPointerX = 0.0;
    std::shared_ptr<Platform::IClock> m_Clock;
    std::optional<std::stop_source> m_TrackRepeat;

    Automation::GraphControlAutomationPeer *m_Peer = nullptr;
    Platform::Logger m_Logger;
};

constexpr GraphControl::LayerMask operator|(GraphControl::LayerMask a, GraphControl::LayerMask b)
{
    return static_cast<GraphControl::LayerMask>(static_cast<int>(a) | static_cast<int>(b));
}

} // namespace Qv::Controls::Graphs
