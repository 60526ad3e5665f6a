#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

using namespace Qv::Platform::Widgets;
using Qv::Platform::FormatError;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// One element of a parsed path in a compact notation: M/L/C with its point (a curve's three
// points are three entries, the control points written as 'c').
struct Step
{
    char Kind;
    double X;
    double Y;
};

std::vector<Step> Steps(const QPainterPath &path)
{
    std::vector<Step> steps;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        const char kind = e.type == QPainterPath::MoveToElement    ? 'M'
                          : e.type == QPainterPath::LineToElement  ? 'L'
                          : e.type == QPainterPath::CurveToElement ? 'C'
                                                                   : 'c';
        steps.push_back({kind, e.x, e.y});
    }
    return steps;
}

std::string Describe(const std::vector<Step> &steps)
{
    QString out;
    for (const Step &s : steps)
        out += QChar::fromLatin1(s.Kind) + QString::number(s.X, 'g', 6) + u','
               + QString::number(s.Y, 'g', 6) + u' ';
    return out.toStdString();
}

} // namespace

TEST(PathData, CommandsInAbsoluteAndRelativeFormsWithImplicitRepeats)
{
    struct Case
    {
        const char *Name;
        const char *Data;
        const char *Expected;
    };
    const Case cases[] = {
        {"absolute lines", "M1 2 L3 4", "M1,2 L3,4 "},
        {"relative lines", "m1 2 l3 4", "M1,2 L4,6 "},
        {"move repeats as line", "M1 2 3 4 5 6", "M1,2 L3,4 L5,6 "},
        {"relative move repeats as relative line", "m1 1 2 2", "M1,1 L3,3 "},
        {"horizontal and vertical", "M1 1 H5 V7 h-2 v-3", "M1,1 L5,1 L5,7 L3,7 L3,4 "},
        {"commas and no spaces", "M1,2L3,4l1-1", "M1,2 L3,4 L4,3 "},
        {"signs and dots run together", "M.5.5l-.5-.5", "M0.5,0.5 L0,0 "},
        {"exponents", "M1e1 2E-1 L-1.5e+1 0", "M10,0.2 L-15,0 "},
        {"cubic", "M0 0 C1 2 3 4 5 6", "M0,0 C1,2 c3,4 c5,6 "},
        {"relative cubic", "M1 1 c1 0 2 0 2 2", "M1,1 C2,1 c3,1 c3,3 "},
        {"smooth cubic reflects the last control", "M0 0 C0 1 2 1 2 0 S4 -1 4 0",
         "M0,0 C0,1 c2,1 c2,0 C2,-1 c4,-1 c4,0 "},
        {"smooth cubic without a cubic before uses the current point", "M1 1 S2 2 3 1",
         "M1,1 C1,1 c2,2 c3,1 "},
        {"quadratic and smooth quadratic", "M0 0 Q1 1 2 0 T4 0",
         "M0,0 C0.666667,0.666667 c1.33333,0.666667 c2,0 C2.66667,-0.666667 c3.33333,-0.666667 "
         "c4,0 "},
        {"close then draw starts at the figure's start", "M1 1 L3 1 L3 3 Z l1 0",
         "M1,1 L3,1 L3,3 L1,1 M1,1 L2,1 "},
        {"close then relative move", "M1 1 L4 1 z m1 1 l0 1", "M1,1 L4,1 L1,1 M2,2 L2,3 "},
        {"leading and trailing space", "  M1 1 L2 2  ", "M1,1 L2,2 "},
        {"empty text is an empty path", "", ""},
        {"zero-radius arc is a line", "M0 0 A0 5 0 0 1 10 0", "M0,0 L10,0 "},
        {"arc to its own start draws nothing", "M3 3 A5 5 0 0 1 3 3", "M3,3 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Describe(Steps(PathData::Parse(QString::fromLatin1(c.Data)))), c.Expected);
    }
}

TEST(PathData, ArcsFollowTheirFlags)
{
    // A half circle of radius 5 from (0,0) to (10,0): the sweep flag picks the side.
    struct Case
    {
        const char *Name;
        const char *Data;
        QPointF OnCurve; // a point the arc must pass near
        QRectF Bounds;
    };
    const Case cases[] = {
        {"sweep 1 goes below (y down)", "M0 0 A5 5 0 0 1 10 0", {5, -5}, {0, -5, 10, 5}},
        {"sweep 0 goes above", "M0 0 A5 5 0 0 0 10 0", {5, 5}, {0, 0, 10, 5}},
        {"flags packed without separators", "M0 0 A5 5 0 0110 0", {5, -5}, {0, -5, 10, 5}},
        {"relative arc", "M2 2 a5 5 0 0 1 10 0", {7, -3}, {2, -3, 10, 5}},
        {"radii too small are scaled up", "M0 0 A1 1 0 0 1 10 0", {5, -5}, {0, -5, 10, 5}},
        {"small arc of a large circle",
         "M0 0 A10 10 0 0 1 10 0",
         {5, -1.3397},
         {0, -1.3397, 10, 1.3397}},
        {"large arc of the same circle",
         "M0 0 A10 10 0 1 1 10 0",
         {5, -18.6603},
         {-5, -18.6603, 20, 18.6603}},
        {"rotated ellipse: its long axis stands upright",
         "M0 0 A10 5 90 0 1 10 0",
         {5, -10},
         {0, -10, 10, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QPainterPath path = PathData::Parse(QString::fromLatin1(c.Data));
        const QRectF bounds = path.boundingRect();
        EXPECT_NEAR(bounds.left(), c.Bounds.left(), 0.02);
        EXPECT_NEAR(bounds.top(), c.Bounds.top(), 0.02);
        EXPECT_NEAR(bounds.right(), c.Bounds.right(), 0.02);
        EXPECT_NEAR(bounds.bottom(), c.Bounds.bottom(), 0.02);
        double nearest = 1e9;
        for (int i = 0; i <= 400; ++i) {
            const QPointF p = path.pointAtPercent(i / 400.0);
            nearest = std::min(nearest, std::hypot(p.x() - c.OnCurve.x(), p.y() - c.OnCurve.y()));
        }
        EXPECT_LT(nearest, 0.05);
        const QPointF end = path.currentPosition();
        EXPECT_EQ(end, path.elementAt(path.elementCount() - 1));
    }
}

TEST(PathData, FillRulePrefix)
{
    EXPECT_EQ(PathData::Parse(u"M0 0 L1 1").fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(PathData::Parse(u"F0 M0 0 L1 1").fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(PathData::Parse(u"F1 M0 0 L1 1").fillRule(), Qt::WindingFill);
    EXPECT_EQ(PathData::Parse(u"F1M0 0L1 1").fillRule(), Qt::WindingFill);
}

TEST(PathData, MalformedTextIsAClearError)
{
    struct Case
    {
        const char *Data;
        const char *Message;
    };
    const Case cases[] = {
        {"L1 1", "Invalid path data at position 0: the path must begin with a move command."},
        {"1 1", "Invalid path data at position 0: the path must begin with a move command."},
        {"M1", "Invalid path data at position 2: expected a number."},
        {"M1 1 L", "Invalid path data at position 6: expected a number after L."},
        {"M1 1 X2 2", "Invalid path data at position 5: expected a command letter."},
        {"M1 1 Z 2 2", "Invalid path data at position 7: expected a command letter."},
        {"M1 1 L2 2 3", "Invalid path data at position 11: expected a number."},
        {"M0 0 A5 5 0 2 1 10 0", "Invalid path data at position 12: expected an arc flag, 0 or 1."},
        {"M0 0 A5 5 0 0", "Invalid path data at position 13: expected an arc flag, 0 or 1."},
        {"M1e999 0", "Invalid path data at position 1: the number is out of range."},
        {"M-. 1", "Invalid path data at position 1: expected a number."},
        {"F2 M0 0", "Invalid path data at position 1: expected 0 or 1 after the fill rule F."},
        {"M0 0 C1 1 2 2", "Invalid path data at position 13: expected a number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Data);
        EXPECT_THAT([&] { PathData::Parse(QString::fromLatin1(c.Data)); },
                    ThrowsMessage<FormatError>(StrEq(c.Message)));
    }
}

TEST(PathData, FormatWritesWhatParseReadsBack)
{
    const QPainterPath path
        = PathData::Parse(u"F1 M1.25 2 L3 4 C5 6 7 8 9 10 Z M20 20 A5 5 0 1 0 30 20 Q35 25 40 20");
    const QString text = PathData::Format(path, 3);
    EXPECT_TRUE(text.startsWith(u"F1 M1.25,2 L3,4 C5,6 7,8 9,10"));
    const QPainterPath again = PathData::Parse(text);
    ASSERT_EQ(again.elementCount(), path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        EXPECT_NEAR(again.elementAt(i).x, path.elementAt(i).x, 0.001);
        EXPECT_NEAR(again.elementAt(i).y, path.elementAt(i).y, 0.001);
        EXPECT_EQ(again.elementAt(i).type, path.elementAt(i).type);
    }
    EXPECT_EQ(again.fillRule(), Qt::WindingFill);
}

// Format decides on the points as it writes them, so that its text reads back to a path that
// writes the same text: reading drops a line to the point already reached and a move that nothing
// follows, and closing a figure moves its end onto the start.
TEST(PathData, WhatFormatWritesReadsBackToTheSameText)
{
    // A path drawn by steps: 'M' moves, 'L' draws a line, 'Z' closes the figure.
    struct Step
    {
        char command;
        double x = 0;
        double y = 0;
    };
    const auto pathOf = [](std::initializer_list<Step> steps) {
        QPainterPath path;
        for (const Step &step : steps) {
            if (step.command == 'M')
                path.moveTo(step.x, step.y);
            else if (step.command == 'L')
                path.lineTo(step.x, step.y);
            else
                path.closeSubpath();
        }
        return path;
    };
    const struct
    {
        const char *name;
        QPainterPath path;
        const char *text;
    } cases[] = {
        {"an end only nearly at the start (QPointF's loose ==) stays open",
         pathOf({{'M', 1e7, 0}, {'L', 1e7, 5}, {'L', 1e7 + 0.000005, 0}}),
         "M10000000,0 L10000000,5 L10000000.000005,0"},
        {"closing moves the end onto the start",
         pathOf({{'M', 1e7, 0}, {'L', 1e7, 5}, {'L', 1e7 + 0.000005, 0}, {'Z'}}),
         "M10000000,0 L10000000,5 L10000000,0 Z"},
        {"points that write alike are one, and an end written as the start closes",
         pathOf({{'M', 0, 0}, {'L', 1, 1}, {'L', 1.0000001, 1}, {'L', 1e-9, 0}}),
         "M0,0 L1,1 L0,0 Z"},
        {"a move that nothing follows gives way to the next",
         pathOf({{'M', 0.7, 0.7030001}, {'L', 0.7, 0.703}, {'M', 0.7, 0.7030001}, {'L', 2, 2}}),
         "M0.7,0.703 L2,2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = PathData::Format(c.path, 6);
        EXPECT_EQ(text.toStdString(), c.text);
        EXPECT_EQ(PathData::Format(PathData::Parse(text), 6).toStdString(), c.text);
    }
}
