#pragma once

#include <Qv.AppServices.SwissEph/Settings/GraphSettings.h>
#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>
#include <Qv.Controls.Graphs/Layout/ThemeResources.h>

#include <QColor>
#include <QHash>

#include <optional>

namespace Orvane::Presentation::Graphs {

// The look of a study graph: each body's colour from the graph settings (the default colour for
// the others), the dash style of each metric, and the frame colours of the current theme.
class EphemerisGraphAppearanceFactory final
{
public:
    EphemerisGraphAppearanceFactory() = delete;

    // Series colours are keyed by body number; a colour text that does not parse falls back to
    // the default colour, and a default colour that does not parse to FallbackColor. No theme
    // source gives the graph's default palette.
    static Qv::Controls::Graphs::Layout::GraphAppearancePtr
    Create(const Qv::AppServices::SwissEph::Settings::GraphSettings &settings,
           const Qv::Controls::Graphs::Layout::IThemeResourceSource *themeSource,
           const QHash<QString, Qv::Controls::Graphs::Layout::SeriesDashStyle> &dashStyles);

    // Opaque grey, #FF6B7280.
    static const QColor &FallbackColor();
    // A colour text such as "#AARRGGBB", "#RRGGBB" or a colour name; nothing when it is none.
    static std::optional<QColor> TryParseColor(const QString &text);
};

} // namespace Orvane::Presentation::Graphs
