#include "PathIconStyles.h"

#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::PathIconEngine;

namespace {

const char *const GeometryProperty = "qvPathIconGeometry";
const char *const ClassesProperty = "qvPathIconClasses";
const char *const IsPathProperty = "qvPathIconIsPath";
const char *const SizeProperty = "qvPathIconSize";

// The colour an icon takes from its own classes alone: the class's own key (or the shared
// disabled colour), the list icon's primary text, or nothing.
QString OwnColor(const QStringList &iconClasses, bool enabled)
{
    if (const int glyph = PathIconStyles::GlyphType(iconClasses))
        return enabled ? Keys::GlyphTypeColor(glyph) : Keys::GlyphDisabledColor;
    if (iconClasses.contains(PathIconStyles::ListIconClass))
        return enabled ? Keys::TextFillColorPrimary : Keys::TextFillColorDisabled;
    return {};
}

QString Secondary(bool enabled)
{
    return enabled ? Keys::TextFillColorSecondary : Keys::TextFillColorDisabled;
}

void Store(QObject *target, const PathIconSpec &icon)
{
    target->setProperty(GeometryProperty, icon.GeometryKey);
    target->setProperty(ClassesProperty, icon.StyleClasses);
    target->setProperty(IsPathProperty, icon.IsPath);
    target->setProperty(SizeProperty, icon.Size);
}

QIcon LooseIcon(const PathIconSpec &icon)
{
    QString normal = OwnColor(icon.StyleClasses, true);
    if (normal.isEmpty())
        normal = Keys::TextFillColorPrimary;
    QString disabled = OwnColor(icon.StyleClasses, false);
    if (disabled.isEmpty())
        disabled = Keys::TextFillColorDisabled;
    return PathIconEngine::Icon(icon.GeometryKey, {normal, disabled, {}, {}});
}

} // namespace

int PathIconStyles::GlyphType(const QStringList &iconClasses)
{
    for (int type = 1; type <= GlyphTypeCount; ++type)
        if (iconClasses.contains(QStringLiteral("glyphType%1").arg(type)))
            return type;
    return 0;
}

QString PathIconStyles::ColorKey(Host host, const QStringList &iconClasses, State state)
{
    const bool glyph = GlyphType(iconClasses) != 0;
    switch (host) {
    case Host::Loose:
        return OwnColor(iconClasses, state.IconEnabled);
    case Host::RegularButton:
        // These button files come after the icon styles: their colour wins over a glyph class.
        return Secondary(state.HostEnabled);
    case Host::InlineButton:
        // The inline file comes before the icon styles, whose classes win where present.
        if (const QString own = OwnColor(iconClasses, state.IconEnabled); !own.isEmpty())
            return own;
        return Secondary(state.HostEnabled);
    case Host::ToolbarButton:
        // A disabled toolbar button greys its icon whatever the icon's own state.
        if (glyph)
            return OwnColor(iconClasses, state.HostEnabled);
        return Secondary(state.HostEnabled);
    case Host::DropDownToolbarButton:
        if (glyph)
            return OwnColor(iconClasses, state.HostEnabled);
        if (const QString own = OwnColor(iconClasses, state.IconEnabled); !own.isEmpty())
            return own;
        return Secondary(state.HostEnabled);
    case Host::DropDownMenuItem:
    case Host::SubMenuItem:
    case Host::ContextMenuItem: {
        if (const QString own = OwnColor(iconClasses, state.IconEnabled); !own.isEmpty())
            return own;
        if (!state.HostEnabled)
            return Keys::TextFillColorDisabled;
        // The pointer and a press brighten the icon; keyboard focus alone does not.
        return state.HostPointerOver || state.HostPressed ? Keys::TextFillColorPrimary
                                                          : Keys::TextFillColorSecondary;
    }
    case Host::Uncoloured:
        return {};
    }
    return {};
}

void PathIconStyles::SetIcon(QAbstractButton *button, const PathIconSpec &icon)
{
    Store(button, icon);
    button->setIcon(LooseIcon(icon));
    button->update();
}

void PathIconStyles::SetIcon(QAction *action, const PathIconSpec &icon)
{
    Store(action, icon);
    action->setIcon(LooseIcon(icon));
}

std::optional<PathIconSpec> PathIconStyles::IconOf(const QObject *buttonOrAction)
{
    if (!buttonOrAction)
        return std::nullopt;
    const QString geometry = buttonOrAction->property(GeometryProperty).toString();
    if (geometry.isEmpty())
        return std::nullopt;
    return PathIconSpec{geometry, buttonOrAction->property(ClassesProperty).toStringList(),
                        buttonOrAction->property(IsPathProperty).toBool(),
                        buttonOrAction->property(SizeProperty).toSize()};
}

// Loose icons (PathIconView) colour themselves through the resolver; the list icon's size and
// margin arrive with its class.
void RegisterPathIconStyles(StyleFamily &family)
{
    family.AddClass(PathIconStyles::ListIconClass, [](QWidget *widget) {
        widget->setContentsMargins(PathIconStyles::ListIconLeftMargin, 0, 0, 0);
        widget->setFixedSize(PathIconStyles::ListIconLeftMargin + PathIconStyles::ListIconSize,
                             PathIconStyles::ListIconSize);
    });
}

} // namespace Qv::Controls::Core::Styles
