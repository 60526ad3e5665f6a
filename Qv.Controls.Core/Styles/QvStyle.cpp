#include "QvStyle.h"

#include "IStylePainter.h"
#include "StyleFamilyRegistry.h"

#include <QStyleFactory>

namespace Qv::Controls::Core::Styles {

QvStyle::QvStyle(const StyleFamilyRegistry &families)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_Painters(families.PaintersLatestFirst())
{ }

void QvStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    for (const IStylePainter *p : m_Painters)
        if (p->DrawPrimitive(element, option, painter, widget, this))
            return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QvStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                          const QWidget *widget) const
{
    for (const IStylePainter *p : m_Painters)
        if (p->DrawControl(element, option, painter, widget, this))
            return;
    QProxyStyle::drawControl(element, option, painter, widget);
}

void QvStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                 QPainter *painter, const QWidget *widget) const
{
    for (const IStylePainter *p : m_Painters)
        if (p->DrawComplexControl(control, option, painter, widget, this))
            return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int QvStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                         const QWidget *widget) const
{
    for (const IStylePainter *p : m_Painters)
        if (const auto value = p->PixelMetric(metric, option, widget))
            return *value;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize QvStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                const QWidget *widget) const
{
    for (const IStylePainter *p : m_Painters)
        if (const auto value = p->SizeFromContents(type, option, size, widget, this))
            return *value;
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect QvStyle::subElementRect(SubElement element, const QStyleOption *option,
                              const QWidget *widget) const
{
    for (const IStylePainter *p : m_Painters)
        if (const auto value = p->SubElementRect(element, option, widget, this))
            return *value;
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect QvStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                              SubControl subControl, const QWidget *widget) const
{
    for (const IStylePainter *p : m_Painters)
        if (const auto value = p->SubControlRect(control, option, subControl, widget, this))
            return *value;
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int QvStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                       QStyleHintReturn *returnData) const
{
    for (const IStylePainter *p : m_Painters)
        if (const auto value = p->StyleHint(hint, option, widget, returnData))
            return *value;
    switch (hint) {
    // Popups fade in through the program's own fade, and close at once.
    case SH_Menu_FadeOutOnHide:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void QvStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    for (const IStylePainter *p : m_Painters)
        p->Polish(widget);
}

void QvStyle::unpolish(QWidget *widget)
{
    for (const IStylePainter *p : m_Painters)
        p->Unpolish(widget);
    QProxyStyle::unpolish(widget);
}

} // namespace Qv::Controls::Core::Styles
