#include "ApplicationResources.h"

#include "IconGeometries.h"
#include <Qv.Platform.Widgets/ThemeColors.h>

#include <Qv.Platform.Widgets/ThemeColorTable.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QColor>

namespace Orvane::Assets {

namespace {

struct ThemeNumber
{
    const char *Key;
    double Value;
};

// Theme-independent sizes in device-independent pixels: the event-filter panel's height and the
// records-grid column limits.
const ThemeNumber s_Numbers[] = {
    {"EventFilterControlHeight", 74},
    {"DateTimeColumnMinWidth", 160},
    {"DateTimeColumnMaxWidth", 175},
    {"BodyNameColumnMinWidth", 60},
    {"BodyNameColumnMaxWidth", 105},
    {"BodyMetricColumnMinWidth", 85},
    {"BodyMetricColumnMaxWidth", 95},
    {"BodySignColumnMinWidth", 95},
    {"BodySignColumnMaxWidth", 110},
    {"BodySignNoDirectionColumnMinWidth", 80},
    {"BodySignNoDirectionColumnMaxWidth", 100},
    {"HouseNumberColumnMinWidth", 65},
    {"HouseNumberColumnMaxWidth", 75},
    {"RetrogradePeriodColumnMinWidth", 85},
    {"RetrogradePeriodColumnMaxWidth", 95},
    {"EventTypeColumnMinWidth", 80},
    {"EclipseTypeColumnMinWidth", 60},
    {"SarosNbrColumnMinWidth", 60},
    {"SarosNbrColumnMaxWidth", 80},
    {"PhaseColumnMinWidth", 60},
    {"PhaseColumnMaxWidth", 95},
};

} // namespace

void ApplicationResources::Load(Qv::Platform::Widgets::ThemeRegistry &registry)
{
    for (const ThemeNumber &n : s_Numbers)
        registry.DefineNumber(QString::fromLatin1(n.Key), n.Value);
    // Replaces the desktop theme's margin of menu-entry icons.
    registry.DefineThickness(QStringLiteral("MenuIconPresenterMargin"), QMarginsF(0, 0, 10, 0));
    Qv::Platform::Widgets::DefineColors(registry, Qv::Platform::Widgets::ThemeColors);
    for (const IconGeometry &icon : IconGeometries())
        registry.DefineGeometry(QString::fromLatin1(icon.Key), QString::fromLatin1(icon.PathData));
}

QStringList ApplicationResources::ThemeColorKeys()
{
    return Qv::Platform::Widgets::ColorKeysOf(Qv::Platform::Widgets::ThemeColors);
}

} // namespace Orvane::Assets
