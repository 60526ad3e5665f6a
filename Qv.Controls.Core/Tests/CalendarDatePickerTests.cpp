#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/CalendarDatePicker.h>
#include <Qv.Controls.Core/CalendarView.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace Qv::Controls::Core;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::StyleClasses;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

class PickerLooks : public StyledWidgetTest
{
protected:
    CalendarDatePicker *MakePicker()
    {
        auto *picker = new CalendarDatePicker;
        StyleClasses::Add(picker, QStringLiteral("regularCalendarDatePicker"));
        picker->SetDate(QDate(2024, 3, 12));
        Show(picker, QSize(160, 24));
        return picker;
    }
    // Above the chevron in the button: the frame's fill.
    static constexpr QPoint FillPoint{144, 3};
};

} // namespace

// The frame's rows: focus in the text box wins over the pointer, disabled over focus, and the
// error stroke over everything.
TEST_F(PickerLooks, FrameRowsInBothVariants)
{
    struct Row
    {
        const char *Name;
        bool Hover, Focus, Disabled, Error;
        QString Fill, Stroke;
        bool Wide;
    };
    const Row rows[] = {
        {"rest", false, false, false, false, Keys::ControlFillColorDefault,
         Keys::ControlStrokeColorDefault, false},
        {"pointer over", true, false, false, false, Keys::ControlFillColorSecondary,
         Keys::ControlStrokeColorSecondary, false},
        {"text box focused under the pointer", true, true, false, false,
         Keys::ControlFillColorSecondary, Keys::SystemAccentColor, true},
        {"disabled with focus", false, true, true, false, Keys::ControlFillColorDisabled,
         Keys::ControlStrokeColorDisabled, false},
        {"no date typed", false, false, false, true, Keys::ControlFillColorDefault,
         Keys::SystemControlErrorTextForegroundBrush, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        CalendarDatePicker *picker = MakePicker();
        EXPECT_EQ(picker->height(), 24);
        if (row.Error) {
            picker->TextBox()->setText(QStringLiteral("not a date"));
            emit picker->TextBox()->editingFinished();
            EXPECT_TRUE(picker->HasError());
        }
        if (row.Focus)
            picker->TextBox()->setFocus(Qt::TabFocusReason);
        if (row.Hover)
            QTest::mouseMove(picker, QPoint(140, 12));
        picker->setEnabled(!row.Disabled);
        ForEachVariant([&] {
            const QImage image = Render(picker);
            EXPECT_COLOR_NEAR(image.pixelColor(FillPoint), Key(row.Fill));
            EXPECT_COLOR_EXACT(image.pixelColor(80, 0), Key(row.Stroke));
            EXPECT_COLOR_NEAR(image.pixelColor(80, 1),
                              row.Wide ? Over(Key(row.Stroke), Key(row.Fill), 0.5) : Key(row.Fill));
        });
    }
}

TEST_F(PickerLooks, ButtonOpensTheCalendarAndAChosenDayClosesIt)
{
    CalendarDatePicker *picker = MakePicker();
    QSignalSpy changed(picker, &CalendarDatePicker::DateChanged);
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->ButtonRect().center());
    ASSERT_TRUE(picker->IsDropDownOpen());
    EXPECT_EQ(picker->Calendar()->CalendarLook(), CalendarView::Look::InPicker);
    EXPECT_EQ(picker->Calendar()->DisplayDate().month(), 3);
    QTest::mouseClick(picker->Calendar(), Qt::LeftButton, {},
                      picker->Calendar()->CellRect(QDate(2024, 3, 20)).center());
    EXPECT_FALSE(picker->IsDropDownOpen());
    EXPECT_EQ(picker->Date(), QDate(2024, 3, 20));
    // The text reads back as the same date.
    emit picker->TextBox()->editingFinished();
    EXPECT_EQ(picker->Date(), QDate(2024, 3, 20));
    EXPECT_FALSE(picker->HasError());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PickerLooks, ChevronTurnsOverOneHundredFiftyMillisecondsWhileOpen)
{
    CalendarDatePicker *picker = MakePicker();
    Render(picker);
    Animations::SetInstant(false);
    picker->OpenDropDown();
    Render(picker);
    auto *turn = Styles::VisualTransitions::Of(picker).Running(QStringLiteral("chevron"));
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->duration(), 150);
    picker->CloseDropDown();
}
