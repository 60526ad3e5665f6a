/*
 * Paints a white frame with a black stroke into a transparent image and reads pixels from row 10,
 * midway down, where only the left edge's stroke affects the first columns.
 */
#include <Qv.Controls.Core/Styles/RoundedFrame.h>

#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>

using Qv::Controls::Core::Styles::RoundedFrame;

// A fractional stroke stays inside the frame: 1.5 px gives one full column and one half-covered
// column, then the fill.
TEST(RoundedFrame, FractionalStrokeLiesInsideTheFrame)
{
    struct Case
    {
        double Width;
        QRgb Column0;
        QRgb Column1;
    };
    for (const Case c : {Case{1.0, 0xFF000000, 0xFFFFFFFF}, Case{1.5, 0xFF000000, 0xFF808080},
                         Case{2.0, 0xFF000000, 0xFF000000}}) {
        SCOPED_TRACE(c.Width);
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        RoundedFrame::Paint(&painter, QRectF(0, 0, 20, 20), 0, Qt::white, Qt::black, c.Width);
        painter.end();
        EXPECT_EQ(image.pixel(0, 10), c.Column0);
        const QRgb column1 = image.pixel(1, 10);
        // At width 1.5 the stroke covers half of column 1, so black over white gives about 128, or
        // 0x80; the tolerance of 2 absorbs rounding in the blend.
        EXPECT_NEAR(qRed(column1), qRed(c.Column1), 2);
        EXPECT_EQ(qAlpha(column1), 255);
        EXPECT_EQ(image.pixel(3, 10), 0xFFFFFFFFu);
        EXPECT_EQ(image.pixel(10, 10), 0xFFFFFFFFu);
    }
}
