#include "ThemeRegistry.h"

#include "PathData.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace Qv::Platform::Widgets {

namespace {

// Aliases may point at aliases; a chain this long can only be a loop.
constexpr int MaxAliasDepth = 16;

template<typename Map>
void Remember(QStringList &order, const Map &map, const QString &key)
{
    if (!map.contains(key))
        order << key;
}

// Polishes every widget of the tree that was polished before, once, parents before children, as
// a fresh start polishes them.
void RepolishTree(QWidget *widget, QEvent &styleChange)
{
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->polish(widget);
        QCoreApplication::sendEvent(widget, &styleChange);
    }
    // Windows among the children (dialogs, menus) are trees of their own.
    for (QObject *child : widget->children())
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            RepolishTree(static_cast<QWidget *>(child), styleChange);
}

// Replaces the application's style sheet. Qt repolishes each widget that holds style rules
// when the sheet changes, and again with each ancestor that holds rules, so a widget deep in a
// window is polished once per level above it. Here the style's rule caches are dropped first,
// which leaves Qt's own repolish nothing to do, and each polished widget is polished once.
void ReplaceStyleSheet(QApplication &app, const QString &sheet)
{
    if (app.styleSheet() == sheet)
        return;
    if (app.styleSheet().isEmpty()) {
        app.setStyleSheet(sheet);
        return;
    }
    QStyle *style = QApplication::style();
    style->unpolish(&app);
    app.setStyleSheet(sheet);
    style->polish(&app);
    QEvent styleChange(QEvent::StyleChange);
    for (QWidget *window : QApplication::topLevelWidgets())
        RepolishTree(window, styleChange);
}

} // namespace

ThemeRegistry::ThemeRegistry(QObject *parent)
    : QObject(parent)
{ }

ThemeRegistry::~ThemeRegistry() = default;

ThemeRegistry &ThemeRegistry::Current()
{
    static ThemeRegistry s_Current;
    return s_Current;
}

void ThemeRegistry::DefineColor(const QString &key, QColor light, QColor dark)
{
    Remember(m_ColorOrder, m_Colors, key);
    m_Colors.insert(key, ColorEntry{light, dark, {}});
}

void ThemeRegistry::DefineColorAlias(const QString &key, const QString &targetKey)
{
    Remember(m_ColorOrder, m_Colors, key);
    m_Colors.insert(key, ColorEntry{{}, {}, targetKey});
}

const ThemeRegistry::ColorEntry *ThemeRegistry::ResolveColor(const QString &key) const
{
    const QString *current = &key;
    for (int depth = 0; depth < MaxAliasDepth; ++depth) {
        const auto it = m_Colors.constFind(*current);
        if (it == m_Colors.constEnd())
            return nullptr;
        if (it->AliasOf.isEmpty())
            return &*it;
        current = &it->AliasOf;
    }
    return nullptr;
}

bool ThemeRegistry::HasColor(const QString &key) const
{
    return ResolveColor(key) != nullptr;
}

QString ThemeRegistry::ColorAliasOf(const QString &key) const
{
    return m_Colors.value(key).AliasOf;
}

QColor ThemeRegistry::Color(const QString &key) const
{
    return Color(key, m_Variant);
}

QColor ThemeRegistry::Color(const QString &key, ThemeVariant variant) const
{
    return FindColor(key, variant).value_or(QColor());
}

std::optional<QColor> ThemeRegistry::FindColor(const QString &key, ThemeVariant variant) const
{
    const ColorEntry *entry = ResolveColor(key);
    if (!entry)
        return std::nullopt;
    return variant == ThemeVariant::Dark ? entry->Dark : entry->Light;
}

QStringList ThemeRegistry::ColorKeys() const
{
    return m_ColorOrder;
}

void ThemeRegistry::DefineGeometry(const QString &key, const QString &pathData)
{
    Remember(m_GeometryOrder, m_Geometries, key);
    m_Geometries.insert(key, GeometryEntry{pathData, std::nullopt});
}

bool ThemeRegistry::HasGeometry(const QString &key) const
{
    return m_Geometries.contains(key);
}

std::optional<QPainterPath> ThemeRegistry::Geometry(const QString &key) const
{
    const auto it = m_Geometries.constFind(key);
    if (it == m_Geometries.constEnd())
        return std::nullopt;
    if (!it->Parsed)
        it->Parsed = PathData::Parse(it->Data);
    return it->Parsed;
}

QStringList ThemeRegistry::GeometryKeys() const
{
    return m_GeometryOrder;
}

void ThemeRegistry::DefineNumber(const QString &key, double value)
{
    Remember(m_NumberOrder, m_Numbers, key);
    m_Numbers.insert(key, value);
}

std::optional<double> ThemeRegistry::Number(const QString &key) const
{
    const auto it = m_Numbers.constFind(key);
    if (it == m_Numbers.constEnd())
        return std::nullopt;
    return *it;
}

QStringList ThemeRegistry::NumberKeys() const
{
    return m_NumberOrder;
}

void ThemeRegistry::DefineThickness(const QString &key, QMarginsF value)
{
    m_Thicknesses.insert(key, value);
}

std::optional<QMarginsF> ThemeRegistry::Thickness(const QString &key) const
{
    const auto it = m_Thicknesses.constFind(key);
    if (it == m_Thicknesses.constEnd())
        return std::nullopt;
    return *it;
}

QVariant ThemeRegistry::Find(const QString &key, ThemeVariant variant) const
{
    if (const auto colour = FindColor(key, variant))
        return QVariant::fromValue(*colour);
    if (HasGeometry(key))
        return QVariant::fromValue(*Geometry(key));
    if (const auto number = Number(key))
        return QVariant(*number);
    if (const auto thickness = Thickness(key))
        return QVariant::fromValue(*thickness);
    return {};
}

void ThemeRegistry::SetVariant(ThemeVariant variant)
{
    if (variant == m_Variant)
        return;
    m_Variant = variant;
    ApplyLook();
    emit ThemeChanged(variant);
}

void ThemeRegistry::SetApplicationLook(ApplicationLook look)
{
    m_Look = std::move(look);
}

void ThemeRegistry::ApplyLook()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    if (m_Look.Palette)
        QApplication::setPalette(m_Look.Palette(*this, m_Variant));
    // Every widget is repolished in place; none is rebuilt.
    if (m_Look.StyleSheet)
        ReplaceStyleSheet(*app, m_Look.StyleSheet(*this, m_Variant));
    // Widgets that paint themselves read their colours when painting; repainting a window
    // repaints everything in it.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->update();
}

} // namespace Qv::Platform::Widgets
