#include "ShapedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs::Layout {

ShapedText::ShapedText(QString text, QFont font, QBrush brush, double width, double height)
    : m_Text(std::move(text))
    , m_Font(std::move(font))
    , m_Brush(std::move(brush))
    , m_Width(width)
    , m_Height(height)
{ }

void ShapedText::Draw(QPainter &painter, const QPointF &origin) const
{
    if (m_Text.isEmpty())
        return;
    if (!m_Prepared) {
        m_Static.setText(m_Text);
        m_Static.setTextFormat(Qt::PlainText);
        m_Static.setPerformanceHint(QStaticText::AggressiveCaching);
        m_Static.prepare(QTransform(), m_Font);
        m_Prepared = true;
    }
    painter.setFont(m_Font);
    painter.setPen(QPen(m_Brush, 1.0));
    painter.drawStaticText(origin, m_Static);
}

QFont QtTextShaper::MakeFont(const QString &fontFamily, double fontSize)
{
    QFont font(fontFamily);
    font.setStyle(QFont::StyleNormal);
    font.setWeight(QFont::Normal);
    font.setStretch(QFont::Unstretched);
    // Graph sizes are device-independent pixels; Qt takes whole pixel sizes.
    const double size = std::isfinite(fontSize) ? std::clamp(fontSize, 1.0, 1000.0) : 12.0;
    font.setPixelSize(static_cast<int>(std::lround(size)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

ShapedTextPtr QtTextShaper::Shape(const QString &text, const QString &fontFamily, double fontSize,
                                  const QBrush &brush) const
{
    QFont font = MakeFont(fontFamily, fontSize);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    return std::make_shared<const ShapedText>(text, std::move(font), brush, width,
                                              metrics.lineSpacing());
}

} // namespace Qv::Controls::Graphs::Layout
