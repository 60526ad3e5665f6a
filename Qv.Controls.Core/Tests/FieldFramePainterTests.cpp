#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/CalendarDatePickerStyles.h>
#include <Qv.Controls.Core/Styles/FieldFramePainter.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>

#include <QPainter>
#include <QVariantAnimation>

using namespace Qv::Controls::Core::Styles;
using namespace Qv::Controls::Core::Tests;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using FrameState = FieldFramePainter::State;
using FrameLook = FieldFramePainter::Look;

namespace {

// A field that is nothing but its frame, in the state a test gives it.
class FrameHost final : public QWidget
{
public:
    const FieldFramePainter::Table *Table = &FieldFramePainter::RegularField();
    FrameState Current;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FieldFramePainter::Paint(&painter, rect(), this, *Table, Current);
    }
};

class FieldFrame : public StyledWidgetTest
{
protected:
    FrameHost *Host()
    {
        auto *host = new FrameHost;
        Show(host, QSize(80, 24));
        return host;
    }
};

} // namespace

TEST(FieldFramePainter, LaterStatesWinOverEarlierOnes)
{
    struct Row
    {
        const char *Name;
        const FieldFramePainter::Table &Table;
        FrameState In;
        FrameLook Out;
    };
    const auto &regular = FieldFramePainter::RegularField();
    const auto &readOnly = FieldFramePainter::ReadOnlyField();
    const auto &picker = CalendarDatePickerStyles::PickerField();
    const FrameLook rest{Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault, 1};
    const FrameLook hover{Keys::ControlFillColorSecondary, Keys::ControlStrokeColorSecondary, 1};
    const FrameLook focus{Keys::ControlFillColorSecondary, Keys::SystemAccentColor, 1.5};
    const FrameLook disabled{Keys::ControlFillColorDisabled, Keys::ControlStrokeColorDisabled, 1};
    const Row rows[] = {
        {"regular at rest", regular, {}, rest},
        {"regular hovered", regular, {.PointerOver = true}, hover},
        {"regular focused under the pointer", regular, {.PointerOver = true, .Focus = true}, focus},
        {"regular disabled and focused", regular, {.Focus = true, .Disabled = true}, disabled},
        {"read-only focused under the pointer",
         readOnly,
         {.PointerOver = true, .Focus = true},
         rest},
        {"read-only disabled", readOnly, {.Disabled = true}, disabled},
        {"picker pressed",
         picker,
         {.PointerOver = true, .Pressed = true},
         {Keys::CalendarDatePickerBackgroundPressed, Keys::CalendarDatePickerBorderBrushPressed,
          1}},
        {"picker focus within under the pointer",
         picker,
         {.PointerOver = true, .Focus = true},
         focus},
        {"picker disabled with an error",
         picker,
         {.Disabled = true, .Error = true},
         {Keys::ControlFillColorDisabled, Keys::SystemControlErrorTextForegroundBrush, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FieldFramePainter::Resolve(row.Table, row.In), row.Out);
    }
}

TEST_F(FieldFrame, FocusStrokeIsOneAndAHalfPixelsInsideTheFrame)
{
    auto *host = Host();
    host->Current = {.Focus = true};
    ForEachVariant([&] {
        const QImage image = Render(host);
        const QColor fill = Key(Keys::ControlFillColorSecondary);
        const QColor accent = Key(Keys::SystemAccentColor);
        EXPECT_COLOR_EXACT(image.pixelColor(40, 0), accent);
        EXPECT_COLOR_NEAR(image.pixelColor(40, 1), Over(accent, fill, 0.5));
        EXPECT_COLOR_EXACT(image.pixelColor(40, 2), fill);
        EXPECT_COLOR_EXACT(image.pixelColor(0, 12), accent);
    });
}

TEST_F(FieldFrame, ChangesEaseOverAHundredMillisecondsButNotForReadOnlyFields)
{
    auto *host = Host();
    Render(host);
    Qv::Platform::Widgets::Animations::SetInstant(false);
    host->Current = {.PointerOver = true};
    Render(host);
    auto *fade = VisualTransitions::Of(host).Running(QStringLiteral("frameFill"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), FieldFramePainter::TransitionMs);
    fade->pause();
    fade->setCurrentTime(50);
    EXPECT_COLOR_NEAR(Render(host).pixelColor(40, 12),
                      VisualTransitions::Mix(Key(Keys::ControlFillColorDefault),
                                             Key(Keys::ControlFillColorSecondary), 0.5));
    fade->setCurrentTime(100);

    host->Table = &FieldFramePainter::ReadOnlyField();
    host->Current = {.Disabled = true};
    EXPECT_COLOR_EXACT(Render(host).pixelColor(40, 12), Key(Keys::ControlFillColorDisabled));
}
