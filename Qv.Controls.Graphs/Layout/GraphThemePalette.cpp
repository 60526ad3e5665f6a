/*
 * Derives a graph's frame colours from five base colours of the theme. Resolve looks up each base
 * colour for the current variant, puts a built-in one in place of any it cannot use, and lets
 * IsDark choose the set of opacities. Build then combines colours and opacities into the palette.
 * Without a source, Default gives a light palette built once from the built-in colours.
 */
#include "GraphThemePalette.h"

#include <QBrush>

#include <cmath>

namespace Qv::Controls::Graphs::Layout {

// Every call returns the same instance, created on first use, so variants can be compared by
// address.
const std::shared_ptr<const ThemeVariant> &ThemeVariant::Light()
{
    static const auto s_Light = std::make_shared<const ThemeVariant>(ThemeVariant{"Light", {}});
    return s_Light;
}

const std::shared_ptr<const ThemeVariant> &ThemeVariant::Dark()
{
    static const auto s_Dark = std::make_shared<const ThemeVariant>(ThemeVariant{"Dark", {}});
    return s_Dark;
}

// Values are matched to the fields of FrameOpacities by position: the first, 0.55, is Gridline. A
// field added in the middle shifts all that follow, in both sets.
const GraphThemePalette::FrameOpacities GraphThemePalette::LightFrameOpacities{
    0.55, 0.8, 0.3, 0.85, 0.75, 0.92, 0.55, 0.14, 0.6, 0.85, 0.72};
const GraphThemePalette::FrameOpacities GraphThemePalette::DarkFrameOpacities{
    0.4, 0.62, 0.18, 0.75, 0.6, 0.92, 0.55, 0.14, 0.55, 0.78, 0.72};

namespace {

// These serve both as the base of Default and as the fallback for single keys in Resolve. They may
// be set up during start-up, so static initialisers in other files must not rely on them.
const QColor s_ChromeLow = QColor::fromRgba(0xFFFFFFFF);
const QColor s_ChromeMedium = QColor::fromRgba(0xFFF1F3F6);
const QColor s_Stroke = QColor::fromRgba(0xFF747D8B);
const QColor s_PrimaryText = QColor::fromRgba(0xFF14181E);
const QColor s_SecondaryText = QColor::fromRgba(0xFF3A4250);

} // namespace

QColor GraphThemePalette::WithOpacity(const QColor &colour, double opacity)
{
    // Written as a negation so that NaN also becomes 0 and never reaches the cast to int.
    if (!(opacity >= 0.0))
        opacity = 0.0;
    opacity = std::min(opacity, 1.0);
    QColor result = colour;
    // Scales the colour's own alpha instead of replacing it: 255 at 0.55 gives 140.25, so 140, and
    // a colour already at 128 gives 64 at 0.5. Ties go to even under the default rounding mode,
    // which nearbyint follows.
    result.setAlpha(static_cast<int>(std::nearbyint(colour.alpha() * opacity)));
    return result;
}

GraphThemePalette GraphThemePalette::Build(const QColor &chromeLow, const QColor &chromeMedium,
                                           const QColor &stroke, const QColor &primaryText,
                                           const QColor &secondaryText, const FrameOpacities &o)
{
    // Five colours are taken over unchanged and eleven are scaled, one for each field of the
    // opacities.
    GraphThemePalette p;
    p.PlotBackground = chromeLow;
    p.GridlineStroke = WithOpacity(stroke, o.Gridline);
    p.GridlineEmphasisStroke = WithOpacity(stroke, o.GridlineEmphasis);
    p.GridlineMinorStroke = WithOpacity(stroke, o.GridlineMinor);
    p.AxisStroke = WithOpacity(primaryText, o.Axis);
    p.AxisLabelText = secondaryText;
    p.AxisTitleText = primaryText;
    p.CrosshairStroke = WithOpacity(secondaryText, o.Crosshair);
    p.HoverBacking = WithOpacity(chromeMedium, o.HoverBacking);
    p.HoverBorder = WithOpacity(stroke, o.HoverBorder);
    p.HoverText = primaryText;
    p.LegendText = secondaryText;
    p.ScrollBarTrack = WithOpacity(stroke, o.ScrollBarTrack);
    p.ScrollBarThumb = WithOpacity(stroke, o.ScrollBarThumb);
    p.ScrollBarThumbHot = WithOpacity(stroke, o.ScrollBarThumbHot);
    // The pressed thumb changes its base colour from stroke to primary text, so its opacity cannot
    // be compared directly with that of the hot thumb.
    p.ScrollBarThumbPressed = WithOpacity(primaryText, o.ScrollBarThumbPressed);
    return p;
}

const GraphThemePalette &GraphThemePalette::Default()
{
    static const GraphThemePalette s_Default = Build(
        s_ChromeLow, s_ChromeMedium, s_Stroke, s_PrimaryText, s_SecondaryText, LightFrameOpacities);
    return s_Default;
}

bool GraphThemePalette::IsDark(const ThemeVariant *variant)
{
    const ThemeVariant *dark = ThemeVariant::Dark().get();
    // Bounded, so a variant chain that loops back on itself ends.
    for (int depth = 0; variant && depth < 64; ++depth) {
        // Matching by key as well as by address accepts a separate instance of the dark variant. A
        // custom variant that inherits from Dark is found one step up the chain. A null variant or
        // a chain with no match counts as light.
        if (variant == dark || variant->Key == dark->Key)
            return true;
        variant = variant->InheritsFrom.get();
    }
    return false;
}

QColor GraphThemePalette::ResolveColor(const IThemeResourceSource &source,
                                       const ThemeVariant *variant, const QString &key,
                                       const QColor &fallback)
{
    const QVariant value = source.FindResource(key, variant);
    if (!value.isValid())
        return fallback;
    // Types are compared exactly, without conversion, so a colour given as a string yields the
    // fallback.
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    if (value.metaType() == QMetaType::fromType<QBrush>()) {
        const QBrush brush = value.value<QBrush>();
        // Gradients, textures and patterns have no single plain colour, so only a solid brush is
        // accepted.
        if (brush.style() == Qt::SolidPattern)
            return brush.color();
    }
    return fallback;
}

GraphThemePalette GraphThemePalette::Resolve(const IThemeResourceSource *source)
{
    if (!source)
        return Default();
    // This shared pointer keeps the variant alive while the raw pointer below is in use. The
    // variant may be null, which the lookups receive as it is.
    const auto variant = source->ActualThemeVariant();
    const ThemeVariant *v = variant.get();
    // Each key falls back on its own, so a theme that defines only some of them is mixed with
    // built-in colours.
    return Build(ResolveColor(*source, v, "SystemChromeLowColor", s_ChromeLow),
                 ResolveColor(*source, v, "SystemChromeMediumColor", s_ChromeMedium),
                 ResolveColor(*source, v, "ControlStrokeColorDefault", s_Stroke),
                 ResolveColor(*source, v, "TextFillColorPrimary", s_PrimaryText),
                 ResolveColor(*source, v, "TextFillColorSecondary", s_SecondaryText),
                 IsDark(v) ? DarkFrameOpacities : LightFrameOpacities);
}

// Compares 8-bit ARGB values, so colours held in different colour models are equal when they come
// to the same ARGB. A colour added to the palette must be added here too, or a change in it alone
// would go unnoticed.
bool operator==(const GraphThemePalette &a, const GraphThemePalette &b)
{
    const auto same = [](const QColor &x, const QColor &y) {
        return x.rgba() == y.rgba();
    };
    return same(a.PlotBackground, b.PlotBackground) && same(a.GridlineStroke, b.GridlineStroke)
           && same(a.GridlineEmphasisStroke, b.GridlineEmphasisStroke)
           && same(a.GridlineMinorStroke, b.GridlineMinorStroke) && same(a.AxisStroke, b.AxisStroke)
           && same(a.AxisLabelText, b.AxisLabelText) && same(a.AxisTitleText, b.AxisTitleText)
           && same(a.CrosshairStroke, b.CrosshairStroke) && same(a.HoverBacking, b.HoverBacking)
           && same(a.HoverBorder, b.HoverBorder) && same(a.HoverText, b.HoverText)
           && same(a.LegendText, b.LegendText) && same(a.ScrollBarTrack, b.ScrollBarTrack)
           && same(a.ScrollBarThumb, b.ScrollBarThumb)
           && same(a.ScrollBarThumbHot, b.ScrollBarThumbHot)
           && same(a.ScrollBarThumbPressed, b.ScrollBarThumbPressed);
}

} // namespace Qv::Controls::Graphs::Layout
