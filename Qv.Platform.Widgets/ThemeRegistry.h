#pragma once

#include "ThemeVariant.h"

#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QObject>
#include <QPainterPath>
#include <QPalette>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace Qv::Platform::Widgets {

// The program's theme resources by key: colours with a light and a dark value, geometries
// (path data parsed on first use), numbers and thicknesses; and the current variant. Colours are
// resolved when painting, so a variant switch recolours without rebuilding anything.
class ThemeRegistry final : public QObject
{
    Q_OBJECT

public:
    // What the application shows for a variant: its style sheet and palette. The style pipeline
    // installs it; the variant switch applies it.
    struct ApplicationLook
    {
        std::function<QString(const ThemeRegistry &, ThemeVariant)> StyleSheet;
        std::function<QPalette(const ThemeRegistry &, ThemeVariant)> Palette;
    };

    explicit ThemeRegistry(QObject *parent = nullptr);
    ~ThemeRegistry() override;

    // The program's one registry.
    static ThemeRegistry &Current();

    // Colours. Defining a key again replaces its values.
    void DefineColor(const QString &key, QColor light, QColor dark);
    // A key that answers with another key's colour, looked up each time.
    void DefineColorAlias(const QString &key, const QString &targetKey);
    bool HasColor(const QString &key) const;
    // The key an alias points at; empty for a key with colours of its own.
    QString ColorAliasOf(const QString &key) const;
    // The colour in the current variant; an invalid QColor for an unknown key.
    QColor Color(const QString &key) const;
    QColor Color(const QString &key, ThemeVariant variant) const;
    std::optional<QColor> FindColor(const QString &key, ThemeVariant variant) const;
    // Colour keys (aliases included) in the order they were first defined.
    QStringList ColorKeys() const;

    // Geometries, from path data parsed on the first lookup and kept.
    void DefineGeometry(const QString &key, const QString &pathData);
    bool HasGeometry(const QString &key) const;
    // Nothing for an unknown key; throws Qv::Platform::FormatError for malformed path data.
    std::optional<QPainterPath> Geometry(const QString &key) const;
    QStringList GeometryKeys() const;

    // Numbers (sizes in device-independent pixels, durations, font sizes).
    void DefineNumber(const QString &key, double value);
    std::optional<double> Number(const QString &key) const;
    QStringList NumberKeys() const;

    // Thicknesses as left, top, right, bottom.
    void DefineThickness(const QString &key, QMarginsF value);
    std::optional<QMarginsF> Thickness(const QString &key) const;

    // Any resource by key for the variant: a QColor, QPainterPath, double or QMarginsF; an
    // invalid QVariant for an unknown key.
    QVariant Find(const QString &key, ThemeVariant variant) const;

    ThemeVariant Variant() const { return m_Variant; }
    // Switches the variant: the installed look (style sheet, palette) is applied to the
    // application, every widget is repolished in place, then ThemeChanged is emitted. Setting the
    // current variant again does nothing.
    void SetVariant(ThemeVariant variant);

    void SetApplicationLook(ApplicationLook look);
    // Applies the installed look for the current variant again (after resources changed).
    void ApplyLook();

signals:
    void ThemeChanged(Qv::Platform::Widgets::ThemeVariant variant);

private:
    struct ColorEntry
    {
        QColor Light;
        QColor Dark;
        QString AliasOf;
    };
    struct GeometryEntry
    {
        QString Data;
        mutable std::optional<QPainterPath> Parsed;
    };

    const ColorEntry *ResolveColor(const QString &key) const;

    ThemeVariant m_Variant = ThemeVariant::Light;
    QHash<QString, ColorEntry> m_Colors;
    QStringList m_ColorOrder;
    QHash<QString, GeometryEntry> m_Geometries;
    QStringList m_GeometryOrder;
    QHash<QString, double> m_Numbers;
    QStringList m_NumberOrder;
    QHash<QString, QMarginsF> m_Thicknesses;
    ApplicationLook m_Look;
};

} // namespace Qv::Platform::Widgets
