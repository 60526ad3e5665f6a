#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace Qv::Controls::Graphs::Layout {

// A theme variant (light, dark or a custom one) with the variant it inherits from.
struct ThemeVariant
{
    QString Key;
    std::shared_ptr<const ThemeVariant> InheritsFrom;

    static const std::shared_ptr<const ThemeVariant> &Light();
    static const std::shared_ptr<const ThemeVariant> &Dark();
};

// The application's theme resources as the graph reads them; the theme service implements it.
class IThemeResourceSource
{
public:
    virtual ~IThemeResourceSource() = default;
    virtual std::shared_ptr<const ThemeVariant> ActualThemeVariant() const = 0;
    // A QColor, a QBrush, anything else, or an invalid QVariant when the key is missing.
    virtual QVariant FindResource(const QString &key, const ThemeVariant *variant) const = 0;
};

} // namespace Qv::Controls::Graphs::Layout
