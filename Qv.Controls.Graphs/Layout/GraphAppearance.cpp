/*
 * Builds the set of brushes, pens and sizes a graph is drawn with, and answers look-ups per
 * series. Create turns palette colours into brushes and solid pens and takes over the host's
 * series maps; Default keeps one shared instance made from the default palette. For a series,
 * SeriesBrushFor and DashStyleFor resolve its keys, and ApplyDashStyle puts the resolved dashes on
 * a pen.
 */
#include "GraphAppearance.h"

#include <QFont>
#include <QGuiApplication>

namespace Qv::Controls::Graphs::Layout {

// Flat caps end a line exactly at its end points, so a gridline does not reach past the plot.
QPen GraphAppearance::SolidPen(const QColor &colour, double thickness)
{
    QPen pen(QBrush(colour), thickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

void GraphAppearance::ApplyDashStyle(QPen &pen, const SeriesDashStyle &style)
{
    // Without a pattern the pen keeps the line style it came with.
    if (!style || style->Dashes.isEmpty())
        return;
    // A copy, so the caller's style stays as it is. A list of 4, 2, 1 becomes 4, 2, 1, 4, 2, 1,
    // where dashes and gaps swap roles in the second round.
    QList<qreal> dashes = style->Dashes;
    if (dashes.size() % 2 == 1)
        dashes += style->Dashes;
    pen.setDashPattern(dashes);
    pen.setDashOffset(style->Offset);
}

std::shared_ptr<const GraphAppearance>
GraphAppearance::Create(const GraphThemePalette &palette, const QString &fontFamily,
                        const QHash<QString, QBrush> &seriesBrushes,
                        const QBrush &defaultSeriesBrush,
                        const QHash<QString, SeriesDashStyle> &seriesDashStyles)
{
    // Filled while still non-const, then handed out as a pointer to const. Font sizes, series
    // thickness and marker radius are not set here and keep the struct's defaults.
    auto a = std::make_shared<GraphAppearance>();
    a->PlotBackground = QBrush(palette.PlotBackground);
    a->GridlineStroke = SolidPen(palette.GridlineStroke, 1);
    a->GridlineEmphasisStroke = SolidPen(palette.GridlineEmphasisStroke, 1.5);
    a->GridlineMinorStroke = SolidPen(palette.GridlineMinorStroke, 1);
    a->AxisStroke = SolidPen(palette.AxisStroke, 1);
    a->FontFamily = fontFamily;
    a->AxisLabelTextBrush = QBrush(palette.AxisLabelText);
    a->AxisTitleTextBrush = QBrush(palette.AxisTitleText);
    a->LegendTextBrush = QBrush(palette.LegendText);
    a->CrosshairStroke = SolidPen(palette.CrosshairStroke, 1);
    a->HoverBackingBrush = QBrush(palette.HoverBacking);
    a->HoverBorderStroke = SolidPen(palette.HoverBorder, 1);
    a->HoverTextBrush = QBrush(palette.HoverText);
    a->ScrollBarTrackBrush = QBrush(palette.ScrollBarTrack);
    a->ScrollBarThumbBrush = QBrush(palette.ScrollBarThumb);
    a->ScrollBarThumbHotBrush = QBrush(palette.ScrollBarThumbHot);
    a->ScrollBarThumbPressedBrush = QBrush(palette.ScrollBarThumbPressed);
    a->SeriesBrushes = SeriesBrushMap(seriesBrushes);
    a->DefaultSeriesBrush = defaultSeriesBrush;
    a->SeriesDashStyles = SeriesDashStyleMap(seriesDashStyles);
    return a;
}

const std::shared_ptr<const GraphAppearance> &GraphAppearance::Default()
{
    // Built on the first call and then kept, so a later change of the application font does not
    // show. Each call returns the same pointer, which lets GraphLayoutEngine keep its caches.
    static const auto s_Default
        = Create(GraphThemePalette::Default(), QGuiApplication::font().family(), {},
                 QBrush(QColor::fromRgba(0xFF4A90D9)), {});
    return s_Default;
}

const QBrush &GraphAppearance::SeriesBrushFor(const QString &colorKey) const
{
    // The result is a reference that may point into this appearance, so it must not outlive it.
    const QBrush *found = SeriesBrushes.Find(colorKey);
    return found ? *found : DefaultSeriesBrush;
}

SeriesDashStyle GraphAppearance::DashStyleFor(const QString &styleKey) const
{
    // A key mapped to no style and an unknown key give the same empty result, which ApplyDashStyle
    // takes as nothing to do.
    const SeriesDashStyle *found = SeriesDashStyles.Find(styleKey);
    return found ? *found : SeriesDashStyle{};
}

bool operator==(const GraphAppearance &a, const GraphAppearance &b)
{
    using Internal::SameDouble;
    // A field added to the struct has to be added here too, or appearances that differ only in it
    // compare equal.
    return a.PlotBackground == b.PlotBackground && a.GridlineStroke == b.GridlineStroke
           && a.GridlineEmphasisStroke == b.GridlineEmphasisStroke
           && a.GridlineMinorStroke == b.GridlineMinorStroke && a.AxisStroke == b.AxisStroke
           && a.FontFamily == b.FontFamily && a.AxisLabelTextBrush == b.AxisLabelTextBrush
           && a.AxisTitleTextBrush == b.AxisTitleTextBrush && a.LegendTextBrush == b.LegendTextBrush
           && SameDouble(a.AxisLabelFontSize, b.AxisLabelFontSize)
           && SameDouble(a.AxisTitleFontSize, b.AxisTitleFontSize)
           && SameDouble(a.LegendFontSize, b.LegendFontSize)
           && SameDouble(a.HoverFontSize, b.HoverFontSize) && a.CrosshairStroke == b.CrosshairStroke
           && a.HoverBackingBrush == b.HoverBackingBrush
           && a.HoverBorderStroke == b.HoverBorderStroke && a.HoverTextBrush == b.HoverTextBrush
           && a.ScrollBarTrackBrush == b.ScrollBarTrackBrush
           && a.ScrollBarThumbBrush == b.ScrollBarThumbBrush
           && a.ScrollBarThumbHotBrush == b.ScrollBarThumbHotBrush
           && a.ScrollBarThumbPressedBrush == b.ScrollBarThumbPressedBrush
           && SameDouble(a.SeriesStrokeThickness, b.SeriesStrokeThickness)
           && SameDouble(a.MarkerRadius, b.MarkerRadius) && a.SeriesBrushes == b.SeriesBrushes
           && a.DefaultSeriesBrush == b.DefaultSeriesBrush
           && a.SeriesDashStyles == b.SeriesDashStyles;
}

} // namespace Qv::Controls::Graphs::Layout
