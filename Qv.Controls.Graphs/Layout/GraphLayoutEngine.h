/*
 * Declares the engine that carries a graph from its inputs to a finished scene. Layout is the
 * entry point, and the private steps hand their results on through plans, regions and axis
 * geometry. Legend entries and axis plans are shared as pointers to const, so a cache and a
 * running layout can hold the same one. Static helpers work from their arguments alone, while
 * non-static ones may use the shaper, the pool or the caches, which tie an engine to one graph.
 */
#pragma once

#include "GraphAppearance.h"
#include "GraphScene.h"
#include "ShapedText.h"
#include "ValueAxisTickEngine.h"

#include "../GraphData.h"
#include "../GraphScrollBarVisibility.h"
#include "../GraphViewport.h"

#include <QHash>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Qv::Controls::Graphs {
// A forward declaration is enough, since this header only stores and passes a pointer to the pool.
class ForkJoinPool;
} // namespace Qv::Controls::Graphs

namespace Qv::Controls::Graphs::Layout {

// Turns data, appearance, viewport and size into one immutable scene. Keeps caches between
// layouts (legend entries, axis plans, shaped labels) so a pan or zoom reshapes few texts.
// One engine per graph, UI thread only.
class GraphLayoutEngine final
{
public:
    explicit GraphLayoutEngine(std::shared_ptr<const ITextShaper> shaper = nullptr);

    // BuildLegendEntries sets exactly one of SwatchFill and SamplePen. MarkWidth and BuildLegend
    // look at SwatchFill alone, so an entry holding both would be measured and drawn as a swatch.
    struct LegendEntryPlan
    {
        // Kept beside the shaped text because shortening cuts the string and shapes it again.
        QString Label;
        // Shaped at full length. Its width drives the row wrapping even when a shortened label is
        // drawn instead.
        ShapedTextPtr Text;
        std::optional<QBrush> SwatchFill;
        std::optional<QPen> SamplePen;
    };
    using LegendEntryPtr = std::shared_ptr<const LegendEntryPlan>;
    using LegendEntries = std::vector<LegendEntryPtr>;

    struct LabelText
    {
        ShapedTextPtr Text;
        QString Label;
        double Value;
    };

    // Holds its own copies of the axis definition and range, so it can outlive the arguments it
    // was built from.
    struct ValueAxisPlan
    {
        ValueAxisDefinition Axis;
        AxisRange Range;
        std::vector<ValueAxisTickEngine::ValueTick> Ticks;
        std::vector<LabelText> LabelTexts;
        ShapedTextPtr TitleText;
        double BandWidth = 0.0;
    };
    using ValueAxisPlanPtr = std::shared_ptr<const ValueAxisPlan>;

    GraphScenePtr Layout(const std::shared_ptr<const GraphData> &data,
                         const GraphAppearancePtr &appearance, const GraphViewport &viewport,
                         const QSizeF &size, double renderScaling,
                         GraphScrollBarVisibility scrollBarVisibility);

    ValueAxisPlanPtr GetOrBuildAxisPlan(const ValueAxisDefinition &axis, const AxisRange &range,
                                        double plotHeight, const GraphAppearance &appearance);
    ShapedTextPtr GetTimeLabelText(const QString &label, const GraphAppearance &appearance);

    static QPen ComposeSeriesPen(const GraphSeries &series, const GraphAppearance &appearance);
    static double BandLeft(const std::vector<ValueAxisPlanPtr> &plans, const ValueAxisPlan *plan,
                           double plotLeft);
    static double Snap(double coordinate, double thickness, double renderScaling);

    // Legend. Every legend row is this high, in the band above the plot and inside it.
    static constexpr double LegendRowPitch = 22;
    static LegendEntries BuildLegendEntries(const GraphData &data,
                                            const GraphAppearance &appearance,
                                            const ITextShaper &shaper);
    static double MarkWidth(const LegendEntryPlan &entry);
    static double EntryWidth(const LegendEntryPlan &entry);
    // Must wrap by the same rule as BuildLegend, or the number of rows counted would differ from
    // the number filled.
    static int CountLegendRows(const LegendEntries &entries, double width);
    // The row count only decides whether there is a legend: zero or less gives none, and a
    // positive count does not cap the rows. Wrapping follows the width argument, not the width of
    // the band, which supplies the origin.
    std::optional<LegendContent> BuildLegend(const LegendEntries &entries, int rows, double width,
                                             const QRectF &band, const GraphAppearance &appearance);
    ShapedTextPtr GetFittedLegendLabel(const LegendEntryPlan &entry, double available,
                                       const GraphAppearance &appearance);
    // The binary search inside expects the measured width not to shrink as more characters are
    // kept.
    static QString FitLabelWithEllipsis(const QString &label, double available,
                                        const std::function<double(const QString &)> &measure);

    // The constructor accepts null, but this dereferences without a check, so m_Shaper must be set
    // by the time construction ends.
    const ITextShaper &Shaper() const { return *m_Shaper; }
    // The series are decimated on the shared painting threads unless given others (or none,
    // for one thread).
    void SetPool(ForkJoinPool *pool) noexcept { m_Pool = pool; }

private:
    // Declared only: a reference parameter or an optional return type needs the full definition no
    // earlier than where the function is defined or called.
    struct Regions;
    struct AxisGeometry;

    // Records the inputs a plan was built for. The appearance is not among them, so a plan must
    // not be served across a change of appearance.
    struct AxisPlanCacheEntry
    {
        ValueAxisDefinition Axis;
        AxisRange Range;
        double PlotHeight;
        ValueAxisPlanPtr Plan;
    };

    ShapedTextPtr ShapeAxisLabel(const QString &text, const GraphAppearance &appearance) const;

    // The steps of Layout, in the order it takes them.
    void ForgetCachesOnNewAppearance(const GraphAppearancePtr &appearance);
    void RefreshLegendEntries(const std::shared_ptr<const GraphData> &data,
                              const GraphAppearance &appearance);
    double TimeBandHeight(const GraphAppearance &appearance);
    std::optional<Regions> FitRegions(const GraphData &data, const GraphAppearance &appearance,
                                      const GraphViewport &viewport, const QSizeF &size,
                                      double timeBand, double scrollBarReserve);
    static ScrollBarLayout LayoutScrollBar(const QRectF &plot, double timeBand,
                                           const GraphViewport &viewport,
                                           const TimeAxisDefinition &timeAxis, bool scrollable);
    void LayoutTimeAxis(AxisGeometry &geometry, const QRectF &plot, const GraphViewport &viewport,
                        const TimeAxisDefinition &timeAxis, const GraphAppearance &appearance,
                        double renderScaling);
    static void LayoutValueAxes(AxisGeometry &geometry, const std::vector<ValueAxisPlanPtr> &plans,
                                const QRectF &plot, const GraphAppearance &appearance,
                                double renderScaling);
    std::vector<SeriesElement> LayoutSeries(const GraphData &data,
                                            const std::vector<ValueAxisPlanPtr> &plans,
                                            const QRectF &plot, const GraphViewport &viewport,
                                            const GraphAppearance &appearance) const;
    void ReleaseUnusedTimeLabels();
    static std::vector<ValueAxisLayout>
    LayoutValueAxisBands(const std::vector<ValueAxisPlanPtr> &plans, const QRectF &plot);

    std::shared_ptr<const ITextShaper> m_Shaper;
    // Not owned: SetPool stores just the address, so the pool must outlive its use here.
    ForkJoinPool *m_Pool;
    // Holding a reference keeps the last appearance alive, so a new one can never appear at the
    // same address.
    GraphAppearancePtr m_LastAppearance;
    std::shared_ptr<const GraphData> m_LastData;
    // The optional separates entries not yet built from a built but empty list, which data without
    // series gives.
    std::optional<LegendEntries> m_LegendEntries;
    // Keyed by the plan's address and holding one label with the width it was fitted to. Labels
    // must go when their plans do: a new plan at a reused address with the same width would
    // otherwise get the old text. The same holds for a new font or brush, which the key does not
    // cover.
    std::unordered_map<const LegendEntryPlan *, std::pair<ShapedTextPtr, double>> m_FittedLabels;
    QHash<QString, AxisPlanCacheEntry> m_AxisPlans;
    QHash<QString, ShapedTextPtr> m_PreviousTimeLabels;
    QHash<QString, ShapedTextPtr> m_CurrentTimeLabels;
    double m_AxisLabelLineHeight;
};

} // namespace Qv::Controls::Graphs::Layout
