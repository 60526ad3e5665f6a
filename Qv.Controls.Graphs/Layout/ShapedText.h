#pragma once

#include <QBrush>
#include <QFont>
#include <QPointF>
#include <QStaticText>
#include <QString>

#include <memory>

class QPainter;

namespace Qv::Controls::Graphs::Layout {

// A text shaped for one font and brush: its measured size and what is needed to draw it.
// Shaped texts are shared and compared by identity, so a reused label is the same object.
class ShapedText final
{
public:
    ShapedText(QString text, QFont font, QBrush brush, double width, double height);

    const QString &Text() const noexcept { return m_Text; }
    const QFont &Font() const noexcept { return m_Font; }
    double Width() const noexcept { return m_Width; }
    double Height() const noexcept { return m_Height; }

    // Draws the text with its top-left corner at origin.
    void Draw(QPainter &painter, const QPointF &origin) const;

private:
    QString m_Text;
    QFont m_Font;
    QBrush m_Brush;
    double m_Width;
    double m_Height;
    // Laid out on first draw and kept, so a label reused across frames is laid out once.
    mutable QStaticText m_Static;
    mutable bool m_Prepared = false;
};

using ShapedTextPtr = std::shared_ptr<const ShapedText>;

// Shapes and measures texts; Qt fonts in the program, a fixed-width fake in tests.
class ITextShaper
{
public:
    virtual ~ITextShaper() = default;
    virtual ShapedTextPtr Shape(const QString &text, const QString &fontFamily, double fontSize,
                                const QBrush &brush) const = 0;
};

// Shapes with Qt's fonts; sizes are device-independent pixels.
class QtTextShaper final : public ITextShaper
{
public:
    ShapedTextPtr Shape(const QString &text, const QString &fontFamily, double fontSize,
                        const QBrush &brush) const override;
    static QFont MakeFont(const QString &fontFamily, double fontSize);
};

} // namespace Qv::Controls::Graphs::Layout
