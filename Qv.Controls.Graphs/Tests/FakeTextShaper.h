#pragma once

#include <Qv.Controls.Graphs/Layout/ShapedText.h>

#include <QFont>

namespace Qv::Controls::Graphs::Tests {

// Every UTF-16 unit is charWidth wide and every text lineHeight high, whatever the font size.
class FakeTextShaper final : public Layout::ITextShaper
{
public:
    explicit FakeTextShaper(double charWidth = 7, double lineHeight = 15)
        : m_CharWidth(charWidth)
        , m_LineHeight(lineHeight)
    { }

    Layout::ShapedTextPtr Shape(const QString &text, const QString &fontFamily, double fontSize,
                                const QBrush &brush) const override
    {
        ++Calls;
        return std::make_shared<const Layout::ShapedText>(
            text, Layout::QtTextShaper::MakeFont(fontFamily, fontSize), brush,
            text.size() * m_CharWidth, m_LineHeight);
    }

    mutable int Calls = 0;

private:
    double m_CharWidth;
    double m_LineHeight;
};

} // namespace Qv::Controls::Graphs::Tests
