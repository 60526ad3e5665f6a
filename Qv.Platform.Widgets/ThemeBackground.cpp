#include "ThemeBackground.h"

#include "ThemeRegistry.h"

#include <QPointer>
#include <QWidget>

namespace Qv::Platform::Widgets {

namespace {

constexpr const char *KeyProperty = "themeBackground";

void Apply(QWidget *widget, const QString &colorKey, const ThemeRegistry &registry)
{
    const QColor color = registry.Color(colorKey);
    if (!color.isValid())
        return;
    // Selected by object name so that the rule reaches the widget alone, not its children.
    widget->setStyleSheet(QStringLiteral("#%1 { background-color: %2; }")
                              .arg(widget->objectName(), color.name(QColor::HexArgb)));
}

} // namespace

void ThemeBackground::Set(QWidget *widget, const QString &colorKey, const ThemeRegistry *registry)
{
    const ThemeRegistry &themes = registry ? *registry : ThemeRegistry::Current();
    const bool following = widget->property(KeyProperty).isValid();
    widget->setProperty(KeyProperty, colorKey);
    widget->setAttribute(Qt::WA_StyledBackground);
    Apply(widget, colorKey, themes);
    if (following)
        return;
    QObject::connect(&themes, &ThemeRegistry::ThemeChanged, widget,
                     [widget, registry = &themes] { Apply(widget, KeyOf(widget), *registry); });
}

QString ThemeBackground::KeyOf(const QWidget *widget)
{
    return widget->property(KeyProperty).toString();
}

} // namespace Qv::Platform::Widgets
