#include "GraphLayoutEngine.h"

#include "TimeAxisTickEngine.h"

#include "../GraphScrollBarMath.h"
#include "../SeriesDecimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Qv::Controls::Graphs::Layout {

namespace {

constexpr double OuterMargin = 8;
constexpr double ExtraRightMargin = 5;
constexpr double PlotTopWithoutLegend = 13;
constexpr double GapBelowLegend = 8;
constexpr double LegendRowPitch = 22;
constexpr double LegendBandExtra = 6;
constexpr double MinimumPlotSize = 24;
constexpr double TimeTickLength = 5;
constexpr double TextGap = 4;
constexpr double TimeBandExtra = 9 + 4;
constexpr double TimeLabelOverhang = 8;
constexpr double ValueTickLength = 5;
constexpr double TitleGap = 6;
constexpr double BandWidthExtra = 4 + 5;
constexpr double ScrollBarReserve = 18;
constexpr double ScrollBarGap = 6;
constexpr double ScrollBarTrack = 12;
constexpr double ScrollBarBandGrowth = 4;
constexpr double ThumbInset = 2;
constexpr double VisibilityTolerance = 0.5;

} // namespace

GraphLayoutEngine::GraphLayoutEngine(std::shared_ptr<const ITextShaper> shaper)
    : m_Shaper(shaper ? std::move(shaper) : std::make_shared<const QtTextShaper>())
    , m_AxisLabelLineHeight(std::numeric_limits<double>::quiet_NaN())
{ }

double GraphLayoutEngine::Snap(double v, double thickness, double scaling)
{
    const double w = std::max(1.0, std::nearbyint(thickness * scaling));
    if (std::fmod(w, 2.0) >= 1.0)
        return (std::floor(v * scaling) + 0.5) / scaling;
    return std::nearbyint(v * scaling) / scaling;
}

QPen GraphLayoutEngine::ComposeSeriesPen(const GraphSeries &series,
                                         const GraphAppearance &appearance)
{
    QPen pen(appearance.SeriesBrushFor(series.ColorKey), appearance.SeriesStrokeThickness,
             Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    GraphAppearance::ApplyDashStyle(pen, appearance.DashStyleFor(series.StyleKey));
    return pen;
}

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

ShapedTextPtr GraphLayoutEngine::ShapeAxisLabel(const QString &text,
                                                const GraphAppearance &appearance) const
{
    return m_Shaper->Shape(text, appearance.FontFamily, appearance.AxisLabelFontSize,
                           appearance.AxisLabelTextBrush);
}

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
    m_CurrentTimeLabels.insert(label, text);
    return text;
}

GraphLayoutEngine::ValueAxisPlanPtr
GraphLayoutEngine::GetOrBuildAxisPlan(const ValueAxisDefinition &axis, const AxisRange &range,
                                      double plotHeight, const GraphAppearance &appearance)
{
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
    plan->BandWidth = titleExtent + widest + BandWidthExtra;
    m_AxisPlans.insert(axis.AxisId, AxisPlanCacheEntry{axis, range, plotHeight, plan});
    return plan;
}

GraphScenePtr GraphLayoutEngine::Layout(const std::shared_ptr<const GraphData> &data,
                                        const GraphAppearancePtr &appearancePtr,
                                        const GraphViewport &viewport, const QSizeF &size,
                                        double renderScaling,
                                        GraphScrollBarVisibility scrollBarVisibility)
{
    if (!data || !appearancePtr)
        return nullptr;
    const GraphAppearance &appearance = *appearancePtr;
    // 1. An empty (or NaN) window has no scene and touches no cache.
    if (!(viewport.TimeMin() < viewport.TimeMax()))
        return nullptr;
    if (!(renderScaling > 0.0) || !std::isfinite(renderScaling))
        renderScaling = 1.0;

    // 2. A new appearance object resets every cache: shaped texts depend on it.
    if (appearancePtr != m_LastAppearance) {
        m_LastAppearance = appearancePtr;
        m_LastData.reset();
        m_LegendEntries.reset();
        m_FittedLabels.clear();
        m_AxisLabelLineHeight = std::numeric_limits<double>::quiet_NaN();
        m_AxisPlans.clear();
        m_PreviousTimeLabels.clear();
        m_CurrentTimeLabels.clear();
    }
    // 3. A new data object rebuilds the legend entries.
    if (!m_LegendEntries || data != m_LastData) {
        m_LegendEntries = BuildLegendEntries(*data, appearance, *m_Shaper);
        m_LastData = data;
        m_FittedLabels.clear();
    }
    // 4, 5.
    if (std::isnan(m_AxisLabelLineHeight))
        m_AxisLabelLineHeight = ShapeAxisLabel(QStringLiteral("0"), appearance)->Height();
    const double timeBand = m_AxisLabelLineHeight + TimeBandExtra;

    // 6.
    const TimeAxisDefinition &timeAxis = data->TimeAxis();
    const bool scrollable = GraphScrollBarMath::IsScrollable(viewport.TimeMin(), viewport.TimeMax(),
                                                             timeAxis.MinX, timeAxis.MaxX);
    const double reserve
        = scrollBarVisibility == GraphScrollBarVisibility::Always
                  || (scrollBarVisibility == GraphScrollBarVisibility::Auto && scrollable)
              ? ScrollBarReserve
              : 0.0;

    // 7. Fit legend rows, plot height, axis bands and plot width together.
    const LegendEntries &entries = *m_LegendEntries;
    double legendWidth = size.width() - 2 * OuterMargin - ExtraRightMargin;
    int rows = 0;
    double legendHeight = 0, plotTop = 0, plotHeight = 0, plotLeft = 0, plotWidth = 0;
    bool hasScrollBar = false;
    std::vector<ValueAxisPlanPtr> plans;
    const std::vector<ValueAxisDefinition> &axes = data->Axes.ValueAxisItems();
    // Each repeat adds a legend row, so the loop ends; the bound only guards against NaN widths.
    for (std::size_t pass = 0; pass <= entries.size() + 1; ++pass) {
        rows = CountLegendRows(entries, legendWidth);
        legendHeight = rows > 0 ? rows * LegendRowPitch + LegendBandExtra : 0;
        plotTop = legendHeight != 0 ? legendHeight + GapBelowLegend : PlotTopWithoutLegend;
        plotHeight = size.height() - plotTop - timeBand - reserve - OuterMargin;
        hasScrollBar = reserve > 0;
        if (plotHeight < MinimumPlotSize && reserve > 0) {
            plotHeight += reserve;
            hasScrollBar = false;
        }
        if (!(plotHeight >= MinimumPlotSize))
            return nullptr;
        plans.clear();
        double bandTotal = 0;
        for (const ValueAxisDefinition &axis : axes) {
            plans.push_back(
                GetOrBuildAxisPlan(axis, viewport.EffectiveRange(axis), plotHeight, appearance));
            bandTotal += plans.back()->BandWidth;
        }
        plotLeft = bandTotal + OuterMargin;
        plotWidth = size.width() - plotLeft - OuterMargin - ExtraRightMargin;
        if (!(plotWidth >= MinimumPlotSize))
            return nullptr;
        if (CountLegendRows(entries, plotWidth) == rows) {
            legendWidth = plotWidth;
            break;
        }
        if (plotWidth < legendWidth) {
            legendWidth = plotWidth;
            continue;
        }
        break;
    }

    // 8, 9.
    auto scene = std::make_shared<GraphScene>();
    const QRectF plot(plotLeft, plotTop, plotWidth, plotHeight);
    const double plotRight = plotLeft + plotWidth;
    const double plotBottom = plotTop + plotHeight;
    if (hasScrollBar) {
        ScrollBarLayout bar;
        bar.Track
            = QRectF(plotLeft, plotBottom + timeBand + ScrollBarGap, plotWidth, ScrollBarTrack);
        bar.Band = bar.Track.adjusted(0, -ScrollBarBandGrowth, 0, ScrollBarBandGrowth);
        bar.Thumb = GraphScrollBarMath::ThumbFor(bar.Track.adjusted(0, ThumbInset, 0, -ThumbInset),
                                                 viewport.TimeMin(), viewport.TimeMax(),
                                                 timeAxis.MinX, timeAxis.MaxX);
        bar.IsScrollable = scrollable;
        scene->ScrollBar = bar;
    }

    // 10.
    const auto ticks = TimeAxisTickEngine::Generate(viewport.TimeMin(), viewport.TimeMax(),
                                                    plotWidth, static_cast<int>(timeAxis.LabelMode),
                                                    timeAxis.Calendar.get());

    // 11.
    auto gridlines = std::make_shared<LineGeometry>();
    auto minorGridlines = std::make_shared<LineGeometry>();
    auto emphasizedGridlines = std::make_shared<LineGeometry>();
    auto axisLines = std::make_shared<LineGeometry>();
    std::vector<TextElement> texts;
    const double gridT = appearance.GridlineStroke.widthF();
    const double emphT = appearance.GridlineEmphasisStroke.widthF();
    const double axisT = appearance.AxisStroke.widthF();

    // 12.
    const double timeAxisY = Snap(plotBottom, axisT, renderScaling);
    axisLines->emplace_back(plotLeft, timeAxisY, plotRight, timeAxisY);

    // 13.
    const double timeSpan = viewport.TimeMax() - viewport.TimeMin();
    for (const auto &tick : ticks) {
        const double x
            = Snap(plotLeft + (tick.JulianDay - viewport.TimeMin()) / timeSpan * plotWidth, gridT,
                   renderScaling);
        if (x < plotLeft - VisibilityTolerance || x > plotRight + VisibilityTolerance)
            continue;
        if (tick.Label) {
            gridlines->emplace_back(x, plotTop, x, plotBottom);
            axisLines->emplace_back(x, plotBottom, x, plotBottom + TimeTickLength);
            ShapedTextPtr text = GetTimeLabelText(*tick.Label, appearance);
            const double originX = std::max(
                plotLeft - TimeLabelOverhang,
                std::min(x - text->Width() * 0.5, plotRight + TimeLabelOverhang - text->Width()));
            texts.push_back(TextElement{std::move(text),
                                        QPointF(originX, plotBottom + TimeTickLength + TextGap),
                                        std::nullopt});
        } else {
            minorGridlines->emplace_back(x, plotTop, x, plotBottom);
        }
    }

    // 14.
    double right = plotLeft;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const ValueAxisPlan &plan = *plans[i];
        if (i > 0)
            right -= plans[i - 1]->BandWidth;
        const double ax = Snap(right, axisT, renderScaling);
        axisLines->emplace_back(ax, plotTop, ax, plotBottom);
        const double rangeSpan = plan.Range.Max - plan.Range.Min;
        for (const auto &tick : plan.Ticks) {
            const bool emphasized = i == 0 && tick.Label
                                    && ValueAxisTickEngine::IsEmphasized(
                                        tick.Value, plan.Axis.EmphasisStep, plan.Range.Min,
                                        plan.Range.Max, plan.Axis.EmphasizeZero);
            const double y = Snap(plotTop + (plan.Range.Max - tick.Value) / rangeSpan * plotHeight,
                                  emphasized ? emphT : gridT, renderScaling);
            if (y < plotTop - VisibilityTolerance || y > plotBottom + VisibilityTolerance)
                continue;
            if (tick.Label) {
                if (i == 0)
                    (emphasized ? emphasizedGridlines : gridlines)
                        ->emplace_back(plotLeft, y, plotRight, y);
                axisLines->emplace_back(ax - ValueTickLength, y, ax, y);
            } else if (i == 0) {
                minorGridlines->emplace_back(plotLeft, y, plotRight, y);
            }
        }
        for (const LabelText &label : plan.LabelTexts) {
            const double yv = plotTop + (plan.Range.Max - label.Value) / rangeSpan * plotHeight;
            texts.push_back(
                TextElement{label.Text,
                            QPointF(ax - ValueTickLength - TextGap - label.Text->Width(),
                                    yv - label.Text->Height() * 0.5),
                            std::nullopt});
        }
        if (plan.TitleText) {
            // Turned by -90 degrees: (x, y) of the title lands at (left + y, centre - x).
            const QTransform transform(0, -1, 1, 0, right - plan.BandWidth,
                                       plotTop + (plotHeight + plan.TitleText->Width()) * 0.5);
            texts.push_back(TextElement{plan.TitleText, QPointF(0, 0), transform});
        }
    }

    // 15.
    for (const GraphSeries &series : data->SeriesItems()) {
        const ValueAxisPlan *plan = nullptr;
        for (const ValueAxisPlanPtr &p : plans) {
            if (p->Axis.AxisId == series.AxisId) {
                plan = p.get();
                break;
            }
        }
        if (!plan)
            continue;
        auto geometry = std::make_shared<PolylineGeometry>();
        SeriesDecimator::DecimateInto(series.X, series.Y, series.WrapRange, viewport.TimeMin(),
                                      viewport.TimeMax(), plot, plan->Range.Min, plan->Range.Max,
                                      *geometry);
        if (geometry->FigureCount() == 0)
            continue;
        scene->SeriesPolylines.push_back(
            SeriesElement{std::move(geometry), ComposeSeriesPen(series, appearance), series});
    }

    // 16.
    if (rows > 0) {
        const QRectF band(plotLeft, OuterMargin, plotWidth,
                          std::max(0.0, legendHeight - LegendBandExtra));
        scene->Legend = BuildLegend(entries, rows, legendWidth, band, appearance);
    }

    // 17. Labels this layout did not use are released.
    std::swap(m_PreviousTimeLabels, m_CurrentTimeLabels);
    m_CurrentTimeLabels.clear();

    // 18.
    for (const ValueAxisPlanPtr &p : plans) {
        ValueAxisLayout layout;
        layout.AxisId = p->Axis.AxisId;
        layout.Band = QRectF(BandLeft(plans, p.get(), plotLeft), plotTop, p->BandWidth, plotHeight);
        layout.Min = p->Range.Min;
        layout.Max = p->Range.Max;
        layout.ValueSuffix = p->Axis.ValueSuffix;
        layout.ValueFormatter = p->Axis.ValueFormatter;
        scene->ValueAxes.push_back(std::move(layout));
    }

    // 19.
    scene->Size = size;
    scene->RenderScaling = renderScaling;
    scene->PlotArea = plot;
    scene->TimeAxisBand = QRectF(plotLeft, plotBottom, plotWidth, timeBand);
    scene->TimeMin = viewport.TimeMin();
    scene->TimeMax = viewport.TimeMax();
    scene->Background = appearance.PlotBackground;
    scene->Gridlines = GeometryElement{std::move(gridlines), appearance.GridlineStroke};
    if (!minorGridlines->empty())
        scene->MinorGridlines
            = GeometryElement{std::move(minorGridlines), appearance.GridlineMinorStroke};
    if (!emphasizedGridlines->empty())
        scene->EmphasizedGridlines
            = GeometryElement{std::move(emphasizedGridlines), appearance.GridlineEmphasisStroke};
    scene->AxisLines = GeometryElement{std::move(axisLines), appearance.AxisStroke};
    scene->AxisTexts = std::move(texts);
    return scene;
}

} // namespace Qv::Controls::Graphs::Layout
