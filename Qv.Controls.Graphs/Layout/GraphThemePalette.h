#pragma once

#include "ThemeResources.h"

#include <QColor>

#include <memory>

namespace Qv::Controls::Graphs::Layout {

// The sixteen frame colours of a graph, taken from the theme with fixed opacities per variant.
class GraphThemePalette final
{
public:
    struct FrameOpacities
    {
        double Gridline;
        double GridlineEmphasis;
        double GridlineMinor;
        double Axis;
        double Crosshair;
        double HoverBacking;
        double HoverBorder;
        double ScrollBarTrack;
        double ScrollBarThumb;
        double ScrollBarThumbHot;
        double ScrollBarThumbPressed;
    };
    static const FrameOpacities LightFrameOpacities;
    static const FrameOpacities DarkFrameOpacities;

    QColor PlotBackground;
    QColor GridlineStroke;
    QColor GridlineEmphasisStroke;
    QColor GridlineMinorStroke;
    QColor AxisStroke;
    QColor AxisLabelText;
    QColor AxisTitleText;
    QColor CrosshairStroke;
    QColor HoverBacking;
    QColor HoverBorder;
    QColor HoverText;
    QColor LegendText;
    QColor ScrollBarTrack;
    QColor ScrollBarThumb;
    QColor ScrollBarThumbHot;
    QColor ScrollBarThumbPressed;

    // The palette of the source's current theme; no source gives Default().
    static GraphThemePalette Resolve(const IThemeResourceSource *source);
    static bool IsDark(const ThemeVariant *variant);
    static QColor ResolveColor(const IThemeResourceSource &source, const ThemeVariant *variant,
                               const QString &key, const QColor &fallback);
    // Alpha × opacity rounded to the nearest integer, ties to even.
    static QColor WithOpacity(const QColor &colour, double opacity);
    static GraphThemePalette Build(const QColor &chromeLow, const QColor &chromeMedium,
                                   const QColor &stroke, const QColor &primaryText,
                                   const QColor &secondaryText, const FrameOpacities &opacities);
    static const GraphThemePalette &Default();

    friend bool operator==(const GraphThemePalette &a, const GraphThemePalette &b);
};

} // namespace Qv::Controls::Graphs::Layout
