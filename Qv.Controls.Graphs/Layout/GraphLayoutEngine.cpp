/*
 * Turns graph data, an appearance, a visible window and a size into a scene of positioned lines,
 * texts and series curves. Layout first drops stale caches, then lets FitRegions settle the plot
 * rectangle, legend rows and axis plans together, since each depends on the others. The remaining
 * steps only place things around that rectangle. Shaped texts, legend entries and axis plans are
 * kept in members between calls, so a repeated layout is cheap. Those caches change without a
 * lock, so one engine serves one layout at a time.
 */
#include "GraphLayoutEngine.h"

#include "TimeAxisTickEngine.h"

#include "../ForkJoinPool.h"
#include "../GraphScrollBarMath.h"
#include "../SeriesDecimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qv::Controls::Graphs::Layout {

namespace {

// Kept free at the left, right and bottom edges, and above the legend.
constexpr double OuterMargin = 8;
constexpr double ExtraRightMargin = 5;
constexpr double PlotTopWithoutLegend = 13;
constexpr double GapBelowLegend = 8;
constexpr double LegendBandExtra = 6;
constexpr double MinimumPlotSize = 24;
constexpr double TimeTickLength = 5;
constexpr double TextGap = 4;
constexpr double TimeLabelBottomGap = 4;
// Below the plot: the tick, the gap, the label line and a little room under it.
constexpr double TimeBandExtra = TimeTickLength + TextGap + TimeLabelBottomGap;
// How far a time label may reach past either end of the plot. The left margin is at least 8 and
// the right one is 13, so a label that fits between these limits stays inside the scene.
constexpr double TimeLabelOverhang = 8;
constexpr double ValueTickLength = 5;
constexpr double TitleGap = 6;
// Right of the widest value label: the gap and the tick.
constexpr double BandWidthExtra = TextGap + ValueTickLength;
constexpr double ScrollBarGap = 6;
constexpr double ScrollBarTrack = 12;
constexpr double ScrollBarReserve = ScrollBarGap + ScrollBarTrack;
// Less than ScrollBarGap and OuterMargin, so the grown band touches neither the time labels above
// it nor the lower edge of the scene.
constexpr double ScrollBarBandGrowth = 4;
constexpr double ThumbInset = 2;
// Snapping can move a line by half a unit at scaling 1, so a tick right on the plot's edge may
// land just outside and must still count as visible.
constexpr double VisibilityTolerance = 0.5;
// Samples from which the series are decimated on several threads.
constexpr std::size_t ParallelDecimationSamples = 16384;

} // namespace

// A null shaper is replaced by the Qt one, so m_Shaper can be used without a check. The pool is
// shared and not owned. NaN marks the label line height as not yet measured.
GraphLayoutEngine::GraphLayoutEngine(std::shared_ptr<const ITextShaper> shaper)
    : m_Shaper(shaper ? std::move(shaper) : std::make_shared<const QtTextShaper>())
    , m_Pool(&ForkJoinPool::Shared())
    , m_AxisLabelLineHeight(std::numeric_limits<double>::quiet_NaN())
{ }

// Moves a line's centre so that its edges fall on device pixels: a line of odd pixel width is
// centred in a pixel, one of even width on a pixel border. With v 10.3 and thickness 1, scaling 1
// gives width 1 and 10.5; scaling 2 gives width 2 and 21 / 2, again 10.5.
double GraphLayoutEngine::Snap(double v, double thickness, double scaling)
{
    // A line thinner than one pixel counts as one pixel wide, hence as odd.
    const double w = std::max(1.0, std::nearbyint(thickness * scaling));
    if (std::fmod(w, 2.0) >= 1.0)
        return (std::floor(v * scaling) + 0.5) / scaling;
    return std::nearbyint(v * scaling) / scaling;
}

// The pen starts solid and becomes dashed only if the style key leads to a pattern. Round caps and
// joins suit a curve with many short segments, unlike the flat, mitred pens of the axes.
QPen GraphLayoutEngine::ComposeSeriesPen(const GraphSeries &series,
                                         const GraphAppearance &appearance)
{
    QPen pen(appearance.SeriesBrushFor(series.ColorKey), appearance.SeriesStrokeThickness,
             Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    GraphAppearance::ApplyDashStyle(pen, appearance.DashStyleFor(series.StyleKey));
    return pen;
}

// Subtracts band widths from the plot's left edge up to and including the wanted plan. With the
// plot at 100 and bands of 40 and 30, the first band starts at 60 and the second at 30. Plans are
// matched by address, so the plan must come from the same list.
double GraphLayoutEngine::BandLeft(const std::vector<ValueAxisPlanPtr> &plans,
                                   const ValueAxisPlan *plan, double plotLeft)
{
    for (const ValueAxisPlanPtr &p : plans) {
        plotLeft -= p->BandWidth;
        if (p.get() == plan)
            break;
    }
    return plotLeft;
}

// Shapes anew on each call. The callers keep the result: the time label maps, the axis plans and
// the measured line height.
ShapedTextPtr GraphLayoutEngine::ShapeAxisLabel(const QString &text,
                                                const GraphAppearance &appearance) const
{
    return m_Shaper->Shape(text, appearance.FontFamily, appearance.AxisLabelFontSize,
                           appearance.AxisLabelTextBrush);
}

// Looks among the labels of this layout first, then among those of the last one, and shapes only
// when both fail. Panning shows mostly the same labels again, so few need shaping.
ShapedTextPtr GraphLayoutEngine::GetTimeLabelText(const QString &label,
                                                  const GraphAppearance &appearance)
{
    if (const auto it = m_CurrentTimeLabels.constFind(label); it != m_CurrentTimeLabels.constEnd())
        return it.value();
    ShapedTextPtr text;
    if (const auto it = m_PreviousTimeLabels.constFind(label);
        it != m_PreviousTimeLabels.constEnd())
        text = it.value();
    else
        text = ShapeAxisLabel(label, appearance);
    // Entering a reused label here as well is what carries it over; ReleaseUnusedTimeLabels drops
    // whatever is missing from this map.
    m_CurrentTimeLabels.insert(label, text);
    return text;
}

GraphLayoutEngine::ValueAxisPlanPtr
GraphLayoutEngine::GetOrBuildAxisPlan(const ValueAxisDefinition &axis, const AxisRange &range,
                                      double plotHeight, const GraphAppearance &appearance)
{
    // One plan is kept per axis id and reused only if height, range and definition all match. The
    // appearance is not compared, because ForgetCachesOnNewAppearance has already emptied the
    // cache when it changed.
    if (const auto it = m_AxisPlans.constFind(axis.AxisId); it != m_AxisPlans.constEnd()) {
        const AxisPlanCacheEntry &entry = it.value();
        if (entry.PlotHeight == plotHeight && entry.Range == range && entry.Axis == axis)
            return entry.Plan;
    }
    auto plan = std::make_shared<ValueAxisPlan>();
    plan->Axis = axis;
    plan->Range = range;
    plan->Ticks = ValueAxisTickEngine::Generate(range.Min, range.Max, plotHeight,
                                                axis.PreferredStep, axis.EmphasisStep);
    // Ticks without a label do not widen the band. Each shaped label keeps its value, so that
    // LayoutValueAxes can place it later without going through the ticks again.
    double widest = 0;
    for (const auto &tick : plan->Ticks) {
        if (!tick.Label)
            continue;
        ShapedTextPtr text = ShapeAxisLabel(*tick.Label, appearance);
        widest = std::max(widest, text->Width());
        plan->LabelTexts.push_back(LabelText{std::move(text), *tick.Label, tick.Value});
    }
    double titleExtent = 0;
    if (!axis.Title.isEmpty()) {
        plan->TitleText
            = m_Shaper->Shape(axis.Title, appearance.FontFamily, appearance.AxisTitleFontSize,
                              appearance.AxisTitleTextBrush);
        titleExtent = plan->TitleText->Height() + TitleGap;
    }
    // From left to right: title, widest label, gap and tick. A title 14 high and a widest label of
    // 30 give 14 + 6 + 30 + 9 = 59; without a title it is 39.
    plan->BandWidth = titleExtent + widest + BandWidthExtra;
    // Replaces the entry for this axis. A plan already handed out stays valid, as its holders
    // share ownership.
    m_AxisPlans.insert(axis.AxisId, AxisPlanCacheEntry{axis, range, plotHeight, plan});
    return plan;
}

// The regions the fit loop settles on.
struct GraphLayoutEngine::Regions
{
    int LegendRows = 0;
    double LegendHeight = 0;
    // The width at which LegendRows was counted. It can be smaller than the plot's width, and the
    // legend has to be built with it for the rows to come out the same.
    double LegendWidth = 0;
    QRectF Plot;
    // False also when a bar was asked for but given up for lack of height.
    bool HasScrollBar = false;
    // In the order of the axes and built for the height of Plot; the first one lies next to the
    // plot.
    std::vector<ValueAxisPlanPtr> Plans;
};

// The four line geometries and the axis texts of one layout.
struct GraphLayoutEngine::AxisGeometry
{
    // Created up front, so the axis steps can add to them unchecked. The time axis and the value
    // axes write into the same geometries, and each geometry is later drawn with one pen.
    std::shared_ptr<LineGeometry> Gridlines = std::make_shared<LineGeometry>();
    std::shared_ptr<LineGeometry> MinorGridlines = std::make_shared<LineGeometry>();
    std::shared_ptr<LineGeometry> EmphasizedGridlines = std::make_shared<LineGeometry>();
    std::shared_ptr<LineGeometry> AxisLines = std::make_shared<LineGeometry>();
    std::vector<TextElement> Texts;
};

void GraphLayoutEngine::ForgetCachesOnNewAppearance(const GraphAppearancePtr &appearance)
{
    // Identity, not equality: shaped texts depend on the appearance object they were made with.
    if (appearance == m_LastAppearance)
        return;
    // Holding the pointer keeps the old appearance alive, so a new one cannot turn up at the same
    // address and pass for it.
    m_LastAppearance = appearance;
    // Legend entries, axis plans and time labels hold text shaped with the old fonts and brushes,
    // so all of them go together. Leaving one out would mix two appearances in one scene.
    m_LastData.reset();
    m_LegendEntries.reset();
    m_FittedLabels.clear();
    m_AxisLabelLineHeight = std::numeric_limits<double>::quiet_NaN();
    m_AxisPlans.clear();
    m_PreviousTimeLabels.clear();
    m_CurrentTimeLabels.clear();
}

void GraphLayoutEngine::RefreshLegendEntries(const std::shared_ptr<const GraphData> &data,
                                             const GraphAppearance &appearance)
{
    // Compared by pointer, so new data has to arrive as a new object. Axis plans need no clearing
    // here, since they check the axis definition themselves.
    if (m_LegendEntries && data == m_LastData)
        return;
    m_LegendEntries = BuildLegendEntries(*data, appearance, *m_Shaper);
    m_LastData = data;
    m_FittedLabels.clear();
}

double GraphLayoutEngine::TimeBandHeight(const GraphAppearance &appearance)
{
    // One digit is measured per appearance and its height used for all time labels. The band
    // therefore does not change height with the labels in view, and it is known before the ticks
    // are. A line height of 15 gives 15 + 13 = 28.
    if (std::isnan(m_AxisLabelLineHeight))
        m_AxisLabelLineHeight = ShapeAxisLabel(QStringLiteral("0"), appearance)->Height();
    return m_AxisLabelLineHeight + TimeBandExtra;
}

// The legend's row count depends on the plot width, which depends on the axis bands, which
// depend on the plot height, which depends on the legend's row count: narrow the legend until
// its rows stay the same. No regions when the plot would be too small.
std::optional<GraphLayoutEngine::Regions>
GraphLayoutEngine::FitRegions(const GraphData &data, const GraphAppearance &appearance,
                              const GraphViewport &viewport, const QSizeF &size, double timeBand,
                              double scrollBarReserve)
{
    // RefreshLegendEntries must have run before, as it fills these entries.
    const LegendEntries &entries = *m_LegendEntries;
    const std::vector<ValueAxisDefinition> &axes = data.Axes.ValueAxisItems();
    Regions r;
    // The widest the legend could be, with no axis bands at all. Starting here gives the fewest
    // rows, and later passes can only narrow it.
    r.LegendWidth = size.width() - 2 * OuterMargin - ExtraRightMargin;
    // Each repeat adds a legend row, so the loop ends; the bound only guards against NaN widths.
    for (std::size_t pass = 0; pass <= entries.size() + 1; ++pass) {
        r.LegendRows = CountLegendRows(entries, r.LegendWidth);
        r.LegendHeight = r.LegendRows > 0 ? r.LegendRows * LegendRowPitch + LegendBandExtra : 0;
        const double plotTop
            = r.LegendHeight != 0 ? r.LegendHeight + GapBelowLegend : PlotTopWithoutLegend;
        // For a height of 300 without a legend, a time band of 28 and a scroll bar: 300 - 13 - 28
        // - 18 - 8 = 233.
        double plotHeight = size.height() - plotTop - timeBand - scrollBarReserve - OuterMargin;
        r.HasScrollBar = scrollBarReserve > 0;
        // In a low graph the scroll bar gives way before the plot does. At a height of 90 the same
        // sum leaves 23, below the minimum of 24; without the bar it is 41.
        if (plotHeight < MinimumPlotSize && scrollBarReserve > 0) {
            plotHeight += scrollBarReserve;
            r.HasScrollBar = false;
        }
        // Written as a negated comparison so that a NaN height fails as well; the width check
        // below does the same.
        if (!(plotHeight >= MinimumPlotSize))
            return std::nullopt;
        // Plans from an earlier pass were built for another plot height, which decides their ticks
        // and so their band widths.
        r.Plans.clear();
        double bandTotal = 0;
        for (const ValueAxisDefinition &axis : axes) {
            r.Plans.push_back(
                GetOrBuildAxisPlan(axis, viewport.EffectiveRange(axis), plotHeight, appearance));
            bandTotal += r.Plans.back()->BandWidth;
        }
        const double plotLeft = bandTotal + OuterMargin;
        const double plotWidth = size.width() - plotLeft - OuterMargin - ExtraRightMargin;
        if (!(plotWidth >= MinimumPlotSize))
            return std::nullopt;
        r.Plot = QRectF(plotLeft, plotTop, plotWidth, plotHeight);
        // The plot's own width needs as many rows as were assumed, so height, bands and legend
        // agree. At a width of 500 the first pass counts rows for 479; if the bands take 79, the
        // plot is 400 wide and the count is repeated for 400.
        if (CountLegendRows(entries, plotWidth) == r.LegendRows) {
            r.LegendWidth = plotWidth;
            break;
        }
        // The narrower plot needs a different number of rows: start over with its width.
        if (plotWidth < r.LegendWidth) {
            r.LegendWidth = plotWidth;
            continue;
        }
        // The plot came out wider than the legend, because a lower plot got narrower bands, and
        // would need a different row count. The legend keeps its smaller width and its rows;
        // following the plot back could swing between two solutions forever.
        break;
    }
    return r;
}

ScrollBarLayout GraphLayoutEngine::LayoutScrollBar(const QRectF &plot, double timeBand,
                                                   const GraphViewport &viewport,
                                                   const TimeAxisDefinition &timeAxis,
                                                   bool scrollable)
{
    ScrollBarLayout bar;
    // Sits below the time labels; gap and track add up to the 18 that FitRegions set aside.
    bar.Track = QRectF(plot.left(), plot.bottom() + timeBand + ScrollBarGap, plot.width(),
                       ScrollBarTrack);
    bar.Band = bar.Track.adjusted(0, -ScrollBarBandGrowth, 0, ScrollBarBandGrowth);
    // The thumb is computed within the track less 2 at the top and bottom, from the visible window
    // against the axis's full extent.
    bar.Thumb = GraphScrollBarMath::ThumbFor(bar.Track.adjusted(0, ThumbInset, 0, -ThumbInset),
                                             viewport.TimeMin(), viewport.TimeMax(), timeAxis.MinX,
                                             timeAxis.MaxX);
    bar.IsScrollable = scrollable;
    return bar;
}

// The time axis line, and per tick a gridline, or a labelled gridline with its tick mark and text.
void GraphLayoutEngine::LayoutTimeAxis(AxisGeometry &geometry, const QRectF &plot,
                                       const GraphViewport &viewport,
                                       const TimeAxisDefinition &timeAxis,
                                       const GraphAppearance &appearance, double renderScaling)
{
    const double gridT = appearance.GridlineStroke.widthF();
    const double axisT = appearance.AxisStroke.widthF();
    const double plotLeft = plot.left(), plotRight = plot.right();
    const double plotTop = plot.top(), plotBottom = plot.bottom();

    // Snapped with the axis pen's thickness, while the ticks below use the gridline's: the right
    // pixel position depends on the pen that draws the line.
    const double timeAxisY = Snap(plotBottom, axisT, renderScaling);
    geometry.AxisLines->emplace_back(plotLeft, timeAxisY, plotRight, timeAxisY);

    const auto ticks = TimeAxisTickEngine::Generate(
        viewport.TimeMin(), viewport.TimeMax(), plot.width(), static_cast<int>(timeAxis.LabelMode),
        timeAxis.Calendar.get());
    // Labels are collected first and turned into texts at the end, since the outer ones may still
    // be dropped.
    struct PlacedLabel
    {
        ShapedTextPtr Text;
        double Left;
        bool PushedInward;
        double Right() const { return Left + Text->Width(); }
    };
    std::vector<PlacedLabel> labels;
    const double timeSpan = viewport.TimeMax() - viewport.TimeMin();
    for (const auto &tick : ticks) {
        // Maps the tick's share of the window onto the plot's width. With a window of 0 to 10, a
        // plot from 100 to 500 and a tick at 2.5, x is 200, snapped to 200.5 for a line one pixel
        // wide. Layout has made sure that the span is positive.
        const double x
            = Snap(plotLeft + (tick.JulianDay - viewport.TimeMin()) / timeSpan * plot.width(),
                   gridT, renderScaling);
        if (x < plotLeft - VisibilityTolerance || x > plotRight + VisibilityTolerance)
            continue;
        if (!tick.Label) {
            geometry.MinorGridlines->emplace_back(x, plotTop, x, plotBottom);
            continue;
        }
        geometry.Gridlines->emplace_back(x, plotTop, x, plotBottom);
        // Uses the gridline's x, so that tick mark and gridline meet without a step.
        geometry.AxisLines->emplace_back(x, plotBottom, x, plotBottom + TimeTickLength);
        ShapedTextPtr text = GetTimeLabelText(*tick.Label, appearance);
        // Centred on the tick, but kept within the overhang of the plot's ends.
        const double centred = x - text->Width() * 0.5;
        // With the plot ending at 500, a label 40 wide on a tick at 495 would start at 475 when
        // centred; the limit is 500 + 8 - 40 = 468, so it moves there and counts as pushed. If a
        // label fits neither limit, the left one wins.
        const double left
            = std::max(plotLeft - TimeLabelOverhang,
                       std::min(centred, plotRight + TimeLabelOverhang - text->Width()));
        labels.push_back(PlacedLabel{std::move(text), left, left != centred});
    }
    // A label pushed inward at either end of the plot may run into its neighbour: it goes, and
    // its tick stays.
    const auto crowds = [](const PlacedLabel &left, const PlacedLabel &right) {
        return left.Right() + TextGap > right.Left;
    };
    // The last label is tested first. If only two are left and they collide, the last goes, and
    // the size check then keeps the first from being removed too.
    if (labels.size() >= 2 && labels.back().PushedInward
        && crowds(labels[labels.size() - 2], labels.back()))
        labels.pop_back();
    if (labels.size() >= 2 && labels.front().PushedInward && crowds(labels[0], labels[1]))
        labels.erase(labels.begin());
    for (PlacedLabel &label : labels) {
        geometry.Texts.push_back(
            TextElement{std::move(label.Text),
                        QPointF(label.Left, plotBottom + TimeTickLength + TextGap), std::nullopt});
    }
}

// The bands stack leftwards from the plot; only the first axis draws gridlines across it.
void GraphLayoutEngine::LayoutValueAxes(AxisGeometry &geometry,
                                        const std::vector<ValueAxisPlanPtr> &plans,
                                        const QRectF &plot, const GraphAppearance &appearance,
                                        double renderScaling)
{
    const double gridT = appearance.GridlineStroke.widthF();
    const double emphT = appearance.GridlineEmphasisStroke.widthF();
    const double axisT = appearance.AxisStroke.widthF();
    const double plotLeft = plot.left(), plotRight = plot.right();
    const double plotTop = plot.top(), plotBottom = plot.bottom(), plotHeight = plot.height();
    // Right edge of the current band. It must step in the same way as BandLeft, or lines and
    // labels would leave the bands reported in the scene.
    double right = plotLeft;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const ValueAxisPlan &plan = *plans[i];
        const bool first = i == 0;
        if (!first)
            right -= plans[i - 1]->BandWidth;
        const double ax = Snap(right, axisT, renderScaling);
        geometry.AxisLines->emplace_back(ax, plotTop, ax, plotBottom);
        const double rangeSpan = plan.Range.Max - plan.Range.Min;
        for (const auto &tick : plan.Ticks) {
            // Only the first axis has gridlines, so only its labelled ticks can be emphasized.
            const bool emphasized = first && tick.Label
                                    && ValueAxisTickEngine::IsEmphasized(
                                        tick.Value, plan.Axis.EmphasisStep, plan.Range.Min,
                                        plan.Range.Max, plan.Axis.EmphasizeZero);
            // Values grow upwards, so the distance is taken from the maximum. With a range of 0 to
            // 50, a plot top of 13 and a height of 200, the value 10 lies at 13 + 40 / 50 * 200 =
            // 173. At scaling 1 a gridline 1 thick snaps to 173.5, while an emphasized one of 1.5
            // rounds to two pixels and stays at 173.
            const double y = Snap(plotTop + (plan.Range.Max - tick.Value) / rangeSpan * plotHeight,
                                  emphasized ? emphT : gridT, renderScaling);
            if (y < plotTop - VisibilityTolerance || y > plotBottom + VisibilityTolerance)
                continue;
            if (tick.Label) {
                if (first)
                    (emphasized ? geometry.EmphasizedGridlines : geometry.Gridlines)
                        ->emplace_back(plotLeft, y, plotRight, y);
                geometry.AxisLines->emplace_back(ax - ValueTickLength, y, ax, y);
            } else if (first) {
                // Unlabelled ticks of the other axes draw nothing at all.
                geometry.MinorGridlines->emplace_back(plotLeft, y, plotRight, y);
            }
        }
        for (const LabelText &label : plan.LabelTexts) {
            // Worked out again from the value and not snapped, so a label is centred on its true
            // position. Its right edge ends 9 left of the axis line, clear of gap and tick.
            const double yv = plotTop + (plan.Range.Max - label.Value) / rangeSpan * plotHeight;
            geometry.Texts.push_back(
                TextElement{label.Text,
                            QPointF(ax - ValueTickLength - TextGap - label.Text->Width(),
                                    yv - label.Text->Height() * 0.5),
                            std::nullopt});
        }
        if (plan.TitleText) {
            // Turned by -90 degrees: (x, y) of the title lands at (left + y, centre - x).
            const QTransform transform(0, -1, 1, 0, right - plan.BandWidth,
                                       plotTop + (plotHeight + plan.TitleText->Width()) * 0.5);
            // The transform does all the placing, hence the zero position. A title 60 wide beside
            // a plot from 13 to 213 starts at y 143 and runs up to 83, centred on 113.
            geometry.Texts.push_back(TextElement{plan.TitleText, QPointF(0, 0), transform});
        }
    }
}

// One element per series that has an axis and something visible in the window. The series are
// decimated apart from each other, on the pool's threads.
std::vector<SeriesElement>
GraphLayoutEngine::LayoutSeries(const GraphData &data, const std::vector<ValueAxisPlanPtr> &plans,
                                const QRectF &plot, const GraphViewport &viewport,
                                const GraphAppearance &appearance) const
{
    // Points into the data and the plans, which both outlive the call. The geometry is the job's
    // own output.
    struct Job
    {
        const GraphSeries *Series;
        const ValueAxisPlan *Plan;
        std::shared_ptr<PolylineGeometry> Geometry;
    };
    std::vector<Job> jobs;
    std::size_t samples = 0;
    // A series whose axis id matches no plan has no value range to be drawn in and is left out.
    for (const GraphSeries &series : data.SeriesItems()) {
        const auto plan = std::find_if(plans.begin(), plans.end(), [&](const ValueAxisPlanPtr &p) {
            return p->Axis.AxisId == series.AxisId;
        });
        if (plan == plans.end())
            continue;
        jobs.push_back({&series, plan->get(), std::make_shared<PolylineGeometry>()});
        // Samples pair up, so the shorter column counts. The total only decides whether threads
        // are used.
        if (series.X && series.Y)
            samples += std::min(series.X->Size(), series.Y->Size());
    }
    // Each call writes only to the geometry of its own job and reads the rest, so the calls need
    // no lock. The job list must be complete before the first one starts.
    const auto decimate = [&](std::size_t i, int) {
        const Job &job = jobs[i];
        SeriesDecimator::DecimateInto(job.Series->X, job.Series->Y, job.Series->WrapRange,
                                      viewport.TimeMin(), viewport.TimeMax(), plot,
                                      job.Plan->Range.Min, job.Plan->Range.Max, *job.Geometry);
    };
    // Waking threads costs more than a few small series take.
    if (m_Pool && samples >= ParallelDecimationSamples)
        m_Pool->Run(jobs.size(), decimate);
    else
        for (std::size_t i = 0; i < jobs.size(); ++i)
            decimate(i, 0);
    // Collected in job order, not in order of completion, so the series keep the data's order
    // however the threads ran.
    std::vector<SeriesElement> elements;
    for (Job &job : jobs) {
        if (job.Geometry->FigureCount() == 0)
            continue;
        elements.push_back(SeriesElement{std::move(job.Geometry),
                                         ComposeSeriesPen(*job.Series, appearance), *job.Series});
    }
    return elements;
}

// Labels this layout did not use are released; those it used live on into the next one.
void GraphLayoutEngine::ReleaseUnusedTimeLabels()
{
    // After the swap the labels just used count as the previous ones, and the map cleared next
    // holds those of the layout before. Without the clearing, labels long out of view would pile
    // up while panning.
    std::swap(m_PreviousTimeLabels, m_CurrentTimeLabels);
    m_CurrentTimeLabels.clear();
}

std::vector<ValueAxisLayout>
GraphLayoutEngine::LayoutValueAxisBands(const std::vector<ValueAxisPlanPtr> &plans,
                                        const QRectF &plot)
{
    std::vector<ValueAxisLayout> layouts;
    for (const ValueAxisPlanPtr &p : plans) {
        ValueAxisLayout layout;
        layout.AxisId = p->Axis.AxisId;
        // Runs from the band's outer edge to the plot or to the next band inwards. These edges are
        // not snapped, unlike the axis lines drawn in them.
        layout.Band = QRectF(BandLeft(plans, p.get(), plot.left()), plot.top(), p->BandWidth,
                             plot.height());
        layout.Min = p->Range.Min;
        layout.Max = p->Range.Max;
        layout.ValueSuffix = p->Axis.ValueSuffix;
        layout.ValueFormatter = p->Axis.ValueFormatter;
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

GraphScenePtr GraphLayoutEngine::Layout(const std::shared_ptr<const GraphData> &data,
                                        const GraphAppearancePtr &appearancePtr,
                                        const GraphViewport &viewport, const QSizeF &size,
                                        double renderScaling,
                                        GraphScrollBarVisibility scrollBarVisibility)
{
    if (!data || !appearancePtr)
        return nullptr;
    // An empty (or NaN) window has no scene and touches no cache.
    if (!(viewport.TimeMin() < viewport.TimeMax()))
        return nullptr;
    // Snap divides by the scaling, so zero, negative or non-finite values fall back to 1. The
    // scene records the value actually used.
    if (!(renderScaling > 0.0) || !std::isfinite(renderScaling))
        renderScaling = 1.0;
    const GraphAppearance &appearance = *appearancePtr;
    // The order matters: caches are dropped before anything reads them, the legend entries must
    // exist before FitRegions counts rows, and the time band's height goes into that fit.
    ForgetCachesOnNewAppearance(appearancePtr);
    RefreshLegendEntries(data, appearance);
    const double timeBand = TimeBandHeight(appearance);

    const TimeAxisDefinition &timeAxis = data->TimeAxis();
    const bool scrollable = GraphScrollBarMath::IsScrollable(viewport.TimeMin(), viewport.TimeMax(),
                                                             timeAxis.MinX, timeAxis.MaxX);
    // With Always the space is set aside even when there is nothing to scroll; the bar is then
    // marked as not scrollable.
    const bool reserveScrollBar
        = scrollBarVisibility == GraphScrollBarVisibility::Always
          || (scrollBarVisibility == GraphScrollBarVisibility::Auto && scrollable);
    const std::optional<Regions> regions = FitRegions(*data, appearance, viewport, size, timeBand,
                                                      reserveScrollBar ? ScrollBarReserve : 0.0);
    // Leaves before any time label was requested, so the labels of the last scene stay for the
    // next attempt.
    if (!regions)
        return nullptr;
    const QRectF &plot = regions->Plot;

    auto scene = std::make_shared<GraphScene>();
    if (regions->HasScrollBar)
        scene->ScrollBar = LayoutScrollBar(plot, timeBand, viewport, timeAxis, scrollable);
    AxisGeometry geometry;
    LayoutTimeAxis(geometry, plot, viewport, timeAxis, appearance, renderScaling);
    LayoutValueAxes(geometry, regions->Plans, plot, appearance, renderScaling);
    scene->SeriesPolylines = LayoutSeries(*data, regions->Plans, plot, viewport, appearance);
    if (regions->LegendRows > 0) {
        // Starts 8 below the top and is as high as its rows. The plot begins at the legend height
        // plus 8, which leaves 6 between the last row and the plot.
        const QRectF band(plot.left(), OuterMargin, plot.width(),
                          std::max(0.0, regions->LegendHeight - LegendBandExtra));
        scene->Legend = BuildLegend(*m_LegendEntries, regions->LegendRows, regions->LegendWidth,
                                    band, appearance);
    }
    // Only after LayoutTimeAxis has asked for its labels; earlier, the ones still needed would be
    // lost.
    ReleaseUnusedTimeLabels();
    scene->ValueAxes = LayoutValueAxisBands(regions->Plans, plot);

    scene->Size = size;
    scene->RenderScaling = renderScaling;
    scene->PlotArea = plot;
    scene->TimeAxisBand = QRectF(plot.left(), plot.bottom(), plot.width(), timeBand);
    scene->TimeMin = viewport.TimeMin();
    scene->TimeMax = viewport.TimeMax();
    scene->Background = appearance.PlotBackground;
    scene->Gridlines = GeometryElement{std::move(geometry.Gridlines), appearance.GridlineStroke};
    // Minor and emphasized gridlines are optional in the scene and left unset when empty. The test
    // has to come before the geometry is moved out.
    if (!geometry.MinorGridlines->empty())
        scene->MinorGridlines
            = GeometryElement{std::move(geometry.MinorGridlines), appearance.GridlineMinorStroke};
    if (!geometry.EmphasizedGridlines->empty())
        scene->EmphasizedGridlines = GeometryElement{std::move(geometry.EmphasizedGridlines),
                                                     appearance.GridlineEmphasisStroke};
    scene->AxisLines = GeometryElement{std::move(geometry.AxisLines), appearance.AxisStroke};
    scene->AxisTexts = std::move(geometry.Texts);
    return scene;
}

} // namespace Qv::Controls::Graphs::Layout
