/*
 * Picks the plotted sample closest to a pointer position. HitTest turns the pointer's x into a
 * time through the scene, bisects each series' times with NearestIndex, then measures pixel
 * distances to that sample and its neighbours. One running best is carried across the series, so
 * the result is the closest of the samples measured. Positions come from the scene's time mapping
 * and axis layout, so the scene must be the one laid out for the same data.
 */
#include "GraphHitTester.h"

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs {

namespace {

constexpr double HitDistance = 14.0;

bool ContainsWithEdges(const QRectF &r, const QPointF &p)
{
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

} // namespace

std::optional<GraphHitResult> GraphHitTester::HitTest(const GraphData &data,
                                                      const Layout::GraphScene &scene,
                                                      const QPointF &point)
{
    const QRectF &plot = scene.PlotArea;
    if (!ContainsWithEdges(plot, point))
        return std::nullopt;
    const double t = scene.TimeFromX(point.x());
    // Starting at the limit makes it the first distance to beat: a sample exactly 14 pixels away
    // is a miss.
    double best = HitDistance;
    std::optional<GraphHitResult> result;
    for (const GraphSeries &series : data.SeriesItems()) {
        if (!series.X || series.X->Empty() || !series.Y)
            continue;
        const Layout::ValueAxisLayout *axis = scene.FindValueAxis(series.AxisId);
        if (!axis)
            continue;
        const std::span<const double> xs = series.X->Values();
        // Only indices that have both a time and a value are considered, even if the arrays differ
        // in length.
        const std::size_t count = std::min(xs.size(), series.Y->Size());
        if (count == 0)
            continue;
        // The sample nearest in time need not be nearest on screen, since a steep curve can bring
        // a neighbour closer; one on each side is measured too.
        const std::size_t i0 = NearestIndex(xs.first(count), t);
        const std::size_t from = i0 == 0 ? 0 : i0 - 1;
        const std::size_t to = std::min(i0 + 1, count - 1);
        for (std::size_t i = from; i <= to; ++i) {
            const double y = (*series.Y)[i];
            const QPointF sample(scene.XFromTime(xs[i]),
                                 plot.top()
                                     + plot.height() * (axis->Max - y) / (axis->Max - axis->Min));
            const double d = Distance(point, sample);
            // Strict comparison keeps the earlier sample or series on a tie. It also drops a NaN
            // value or an axis of zero height, whose distance is NaN or infinite.
            if (d < best) {
                best = d;
                result = GraphHitResult{series.SeriesId,
                                        series.ColorLabel,
                                        series.StyleLabel,
                                        series.AxisId,
                                        static_cast<int>(std::min<std::size_t>(i, INT32_MAX)),
                                        xs[i],
                                        y,
                                        series.SeriesLabel.value_or(series.ColorLabel)};
            }
        }
    }
    return result;
}

std::size_t GraphHitTester::NearestIndex(std::span<const double> times, double t)
{
    if (times.empty())
        return 0;
    // With times 1, 2, 4 and t = 3 the bound is index 2; both gaps are 1, so the result is index
    // 1.
    const auto it = std::lower_bound(times.begin(), times.end(), t);
    if (it == times.begin())
        return 0;
    if (it == times.end())
        return times.size() - 1;
    const std::size_t upper = static_cast<std::size_t>(it - times.begin());
    if (*it == t)
        return upper;
    const std::size_t lower = upper - 1;
    return t - times[lower] <= times[upper] - t ? lower : upper;
}

double GraphHitTester::Distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace Qv::Controls::Graphs
