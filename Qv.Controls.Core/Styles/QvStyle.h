#pragma once

#include <QProxyStyle>

#include <vector>

namespace Qv::Controls::Core::Styles {

class IStylePainter;
class StyleFamilyRegistry;

// The application's style: Fusion on every system, with the families' painters in front
// (latest family first) and no focus rectangles anywhere; focus shows through each family's
// own focus look.
class QvStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    explicit QvStyle(const StyleFamilyRegistry &families);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

private:
    std::vector<const IStylePainter *> m_Painters;
};

} // namespace Qv::Controls::Core::Styles
