#pragma once

#include <QSize>
#include <QStyle>

#include <optional>

namespace Qv::Controls::Core::Styles {

// What one style family draws itself, through the application's proxy style: each member
// answers for the widgets of its family and leaves the rest (false, nothing) to the next family
// or to the base style. Families are asked latest first, so a later family wins.
class IStylePainter
{
public:
    virtual ~IStylePainter() = default;

    virtual bool DrawPrimitive(QStyle::PrimitiveElement, const QStyleOption *, QPainter *,
                               const QWidget *, const QStyle *) const
    {
        return false;
    }
    virtual bool DrawControl(QStyle::ControlElement, const QStyleOption *, QPainter *,
                             const QWidget *, const QStyle *) const
    {
        return false;
    }
    virtual bool DrawComplexControl(QStyle::ComplexControl, const QStyleOptionComplex *, QPainter *,
                                    const QWidget *, const QStyle *) const
    {
        return false;
    }
    virtual std::optional<int> PixelMetric(QStyle::PixelMetric, const QStyleOption *,
                                           const QWidget *) const
    {
        return std::nullopt;
    }
    virtual std::optional<QSize> SizeFromContents(QStyle::ContentsType, const QStyleOption *,
                                                  const QSize &, const QWidget *,
                                                  const QStyle *) const
    {
        return std::nullopt;
    }
    virtual std::optional<QRect> SubElementRect(QStyle::SubElement, const QStyleOption *,
                                                const QWidget *, const QStyle *) const
    {
        return std::nullopt;
    }
    virtual std::optional<QRect> SubControlRect(QStyle::ComplexControl, const QStyleOptionComplex *,
                                                QStyle::SubControl, const QWidget *,
                                                const QStyle *) const
    {
        return std::nullopt;
    }
    virtual std::optional<int> StyleHint(QStyle::StyleHint, const QStyleOption *, const QWidget *,
                                         QStyleHintReturn *) const
    {
        return std::nullopt;
    }
    // Called for every widget the style polishes (a class change repolishes too).
    virtual void Polish(QWidget *) const { }
    virtual void Unpolish(QWidget *) const { }
};

} // namespace Qv::Controls::Core::Styles
