#pragma once

#include "GraphThemePalette.h"

#include "../EquatableDictionary.h"

#include <QBrush>
#include <QList>
#include <QPen>
#include <QString>

#include <memory>
#include <optional>

namespace Qv::Controls::Graphs::Layout {

// A dash pattern in multiples of the line thickness, with its offset.
struct GraphDashStyle
{
    QList<qreal> Dashes;
    double Offset = 0.0;

    friend bool operator==(const GraphDashStyle &a, const GraphDashStyle &b)
    {
        return a.Dashes == b.Dashes && Internal::SameDouble(a.Offset, b.Offset);
    }
};

// A style key may map to no dash style: a solid line.
using SeriesDashStyle = std::optional<GraphDashStyle>;
using SeriesBrushMap = EquatableDictionary<QString, QBrush>;
using SeriesDashStyleMap = EquatableDictionary<QString, SeriesDashStyle>;

// How a graph looks: brushes, pens, fonts and sizes made from a palette, plus the host's series
// brushes by colour key and dash styles by style key. Shared as shared_ptr<const GraphAppearance>.
struct GraphAppearance
{
    QBrush PlotBackground;
    QPen GridlineStroke;
    QPen GridlineEmphasisStroke;
    QPen GridlineMinorStroke;
    QPen AxisStroke;
    QString FontFamily;
    QBrush AxisLabelTextBrush;
    QBrush AxisTitleTextBrush;
    QBrush LegendTextBrush;
    double AxisLabelFontSize = 11;
    double AxisTitleFontSize = 12;
    double LegendFontSize = 12;
    double HoverFontSize = 12;
    QPen CrosshairStroke;
    QBrush HoverBackingBrush;
    QPen HoverBorderStroke;
    QBrush HoverTextBrush;
    QBrush ScrollBarTrackBrush;
    QBrush ScrollBarThumbBrush;
    QBrush ScrollBarThumbHotBrush;
    QBrush ScrollBarThumbPressedBrush;
    double SeriesStrokeThickness = 1.6;
    double MarkerRadius = 3.5;
    SeriesBrushMap SeriesBrushes;
    QBrush DefaultSeriesBrush;
    SeriesDashStyleMap SeriesDashStyles;

    static std::shared_ptr<const GraphAppearance>
    Create(const GraphThemePalette &palette, const QString &fontFamily,
           const QHash<QString, QBrush> &seriesBrushes, const QBrush &defaultSeriesBrush,
           const QHash<QString, SeriesDashStyle> &seriesDashStyles);
    static const std::shared_ptr<const GraphAppearance> &Default();

    // The brush of a colour key, or the default series brush.
    const QBrush &SeriesBrushFor(const QString &colorKey) const;
    // The dash style of a style key; none for a solid line or an unknown key.
    SeriesDashStyle DashStyleFor(const QString &styleKey) const;

    static QPen SolidPen(const QColor &colour, double thickness);
    // Qt wants an even dash list; an odd one repeats, as dash arrays do elsewhere.
    static void ApplyDashStyle(QPen &pen, const SeriesDashStyle &style);

    friend bool operator==(const GraphAppearance &a, const GraphAppearance &b);
};

using GraphAppearancePtr = std::shared_ptr<const GraphAppearance>;

} // namespace Qv::Controls::Graphs::Layout

namespace Qv::Controls::Graphs::Internal {

template<>
struct ValueHash<QBrush>
{
    static size_t Get(const QBrush &b) { return static_cast<size_t>(b.color().rgba()); }
};

template<>
struct ValueHash<Layout::SeriesDashStyle>
{
    static size_t Get(const Layout::SeriesDashStyle &s)
    {
        if (!s)
            return 0;
        size_t h = HashDouble(s->Offset);
        for (qreal d : s->Dashes)
            h = HashCombine(h, HashDouble(d));
        return h;
    }
};

} // namespace Qv::Controls::Graphs::Internal
