/*
 * Assembles a graph's appearance from settings, theme and dash styles. Colours are resolved in two
 * stages: the default brush first, then a brush per configured body, which reuses the default one
 * when its text does not parse. The keys are decimal body numbers, the same text that
 * EphemerisGraphDataFactory writes as ColorKey, so the two must change together.
 */
#include "EphemerisGraphAppearanceFactory.h"

#include <QFont>
#include <QGuiApplication>

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::Layout::GraphAppearance;
using Qv::Controls::Graphs::Layout::GraphThemePalette;

Qv::Controls::Graphs::Layout::GraphAppearancePtr EphemerisGraphAppearanceFactory::Create(
    const Qv::AppServices::SwissEph::Settings::GraphSettings &settings,
    const Qv::Controls::Graphs::Layout::IThemeResourceSource *themeSource,
    const QHash<QString, Qv::Controls::Graphs::Layout::SeriesDashStyle> &dashStyles)
{
    const QBrush defaultBrush(TryParseColor(settings.DefaultBodyColor()).value_or(FallbackColor()));
    QHash<QString, QBrush> seriesBrushes;
    // The colour map may be null; the table then stays empty and only the default brush is handed
    // on.
    if (settings.BodyColors()) {
        for (const auto &[bodyNbr, colorText] : *settings.BodyColors()) {
            const auto color = TryParseColor(colorText);
            seriesBrushes.insert(QString::number(bodyNbr), color ? QBrush(*color) : defaultBrush);
        }
    }
    return GraphAppearance::Create(GraphThemePalette::Resolve(themeSource),
                                   QGuiApplication::font().family(), seriesBrushes, defaultBrush,
                                   dashStyles);
}

const QColor &EphemerisGraphAppearanceFactory::FallbackColor()
{
    static const QColor s_Fallback = QColor::fromRgba(0xFF6B7280);
    return s_Fallback;
}

std::optional<QColor> EphemerisGraphAppearanceFactory::TryParseColor(const QString &text)
{
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace Orvane::Presentation::Graphs
