#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/CalendarView.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace Qv::Controls::Core;
using namespace Qv::Controls::Core::Tests;
using Mode = CalendarView::DisplayMode;
using CalendarLook = CalendarView::Look;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

class CalendarViewFixture : public StyledWidgetTest
{
protected:
    CalendarView *MakeCalendar(CalendarLook look, QDate display = QDate(2024, 3, 15))
    {
        auto *calendar = new CalendarView;
        calendar->SetLook(look);
        calendar->SetToday(QDate(2024, 3, 20));
        calendar->SetDisplayDate(display);
        Show(calendar);
        return calendar;
    }

    static void Click(CalendarView *calendar, const QRect &rect)
    {
        QTest::mouseClick(calendar, Qt::LeftButton, {}, rect.center());
    }
    static QColor At(CalendarView *calendar, QPoint point)
    {
        return Render(calendar).pixelColor(point);
    }
    // A point of a cell's fill away from its text, and a point of its outline.
    static QPoint FillPoint(const QRect &cell) { return cell.topLeft() + QPoint(4, 4); }
    static QPoint OutlinePoint(const QRect &cell)
    {
        return QPoint(cell.center().x(), cell.top() + 1);
    }
};

} // namespace

TEST_F(CalendarViewFixture, MonthViewStartsOnTheLocalesFirstDayWithOtherMonthsAround)
{
    auto *calendar = MakeCalendar(CalendarLook::InPicker);
    const QList<QDate> cells = calendar->CellDates();
    ASSERT_EQ(cells.size(), 42);
    // March 2024 begins on a Friday; the week begins on Sunday in the test locale.
    EXPECT_EQ(cells.front(), QDate(2024, 2, 25));
    EXPECT_EQ(cells.back(), QDate(2024, 4, 6));
    EXPECT_EQ(calendar->HeaderText(), QStringLiteral("March 2024"));
}

TEST_F(CalendarViewFixture, HeaderZoomsOutAndCellsZoomBackIn)
{
    auto *calendar = MakeCalendar(CalendarLook::InPicker);
    Click(calendar, calendar->HeaderButtonRect());
    EXPECT_EQ(calendar->Mode(), Mode::Year);
    EXPECT_EQ(calendar->HeaderText(), QStringLiteral("2024"));
    EXPECT_EQ(calendar->CellDates().size(), 12);

    Click(calendar, calendar->HeaderButtonRect());
    EXPECT_EQ(calendar->Mode(), Mode::Decade);
    EXPECT_EQ(calendar->HeaderText(), QStringLiteral("2020\u20132029"));
    const QList<QDate> years = calendar->CellDates();
    EXPECT_EQ(years.front().year(), 2019);
    EXPECT_EQ(years.back().year(), 2030);
    // The decade view is the widest; the header does nothing more.
    Click(calendar, calendar->HeaderButtonRect());
    EXPECT_EQ(calendar->Mode(), Mode::Decade);

    Click(calendar, calendar->CellRect(QDate(2027, 1, 1)));
    EXPECT_EQ(calendar->Mode(), Mode::Year);
    EXPECT_EQ(calendar->DisplayDate(), QDate(2027, 3, 15));
    Click(calendar, calendar->CellRect(QDate(2027, 2, 1)));
    EXPECT_EQ(calendar->Mode(), Mode::Month);
    EXPECT_EQ(calendar->DisplayDate(), QDate(2027, 2, 15));
    EXPECT_FALSE(calendar->SelectedDate().isValid());
}

TEST_F(CalendarViewFixture, PreviousAndNextStepByTheViewsUnit)
{
    struct Case
    {
        Mode View;
        QDate Previous;
        QDate Next;
    };
    for (const Case &c : {Case{Mode::Month, QDate(2024, 2, 15), QDate(2024, 4, 15)},
                          Case{Mode::Year, QDate(2023, 3, 15), QDate(2025, 3, 15)},
                          Case{Mode::Decade, QDate(2014, 3, 15), QDate(2034, 3, 15)}}) {
        SCOPED_TRACE(int(c.View));
        auto *calendar = MakeCalendar(CalendarLook::Global);
        calendar->SetMode(c.View);
        Click(calendar, calendar->PreviousButtonRect());
        EXPECT_EQ(calendar->DisplayDate(), c.Previous);
        Click(calendar, calendar->NextButtonRect());
        Click(calendar, calendar->NextButtonRect());
        EXPECT_EQ(calendar->DisplayDate(), c.Next);
    }
    // A day that the next month lacks becomes its last day.
    auto *calendar = MakeCalendar(CalendarLook::Global, QDate(2024, 1, 31));
    Click(calendar, calendar->NextButtonRect());
    EXPECT_EQ(calendar->DisplayDate(), QDate(2024, 2, 29));
}

TEST_F(CalendarViewFixture, ClickingADaySelectsItAndADayOfAnotherMonthShowsThatMonth)
{
    auto *calendar = MakeCalendar(CalendarLook::InPicker);
    QSignalSpy selected(calendar, &CalendarView::SelectedDateChanged);
    QSignalSpy activated(calendar, &CalendarView::DateActivated);

    Click(calendar, calendar->CellRect(QDate(2024, 3, 12)));
    EXPECT_EQ(calendar->SelectedDate(), QDate(2024, 3, 12));
    Click(calendar, calendar->CellRect(QDate(2024, 3, 12)));
    // Choosing the selected day again activates it without a change of selection.
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(activated.count(), 2);

    Click(calendar, calendar->CellRect(QDate(2024, 4, 2)));
    EXPECT_EQ(calendar->SelectedDate(), QDate(2024, 4, 2));
    EXPECT_EQ(calendar->DisplayDate().month(), 4);
}

TEST_F(CalendarViewFixture, KeyboardMovesTheCursorAndOnlyEnterChooses)
{
    auto *calendar = MakeCalendar(CalendarLook::InPicker);
    calendar->setFocus(Qt::TabFocusReason);
    QSignalSpy selected(calendar, &CalendarView::SelectedDateChanged);
    EXPECT_EQ(calendar->CursorDate(), QDate(2024, 3, 15));

    struct Step
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QDate Cursor;
    };
    const Step steps[] = {
        {Qt::Key_Right, {}, QDate(2024, 3, 16)}, {Qt::Key_Down, {}, QDate(2024, 3, 23)},
        {Qt::Key_Left, {}, QDate(2024, 3, 22)},  {Qt::Key_Up, {}, QDate(2024, 3, 15)},
        {Qt::Key_End, {}, QDate(2024, 3, 31)},   {Qt::Key_Home, {}, QDate(2024, 3, 1)},
        {Qt::Key_Left, {}, QDate(2024, 2, 29)},  {Qt::Key_PageDown, {}, QDate(2024, 3, 29)},
    };
    for (const Step &step : steps) {
        QTest::keyClick(calendar, Qt::Key(step.Key), step.Modifiers);
        EXPECT_EQ(calendar->CursorDate(), step.Cursor);
    }
    EXPECT_EQ(calendar->DisplayDate().month(), 3);
    EXPECT_EQ(selected.count(), 0);
    QTest::keyClick(calendar, Qt::Key_Return);
    EXPECT_EQ(calendar->SelectedDate(), QDate(2024, 3, 29));

    QTest::keyClick(calendar, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(calendar->Mode(), Mode::Year);
    QTest::keyClick(calendar, Qt::Key_Right);
    QTest::keyClick(calendar, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(calendar->Mode(), Mode::Month);
    EXPECT_EQ(calendar->DisplayDate().month(), 4);
}

TEST_F(CalendarViewFixture, PickerCellsAreRuledAndAtLeast28Square)
{
    auto *calendar = MakeCalendar(CalendarLook::InPicker);
    EXPECT_GE(calendar->width(), CalendarView::PickerMinWidth);
    const QRect cell = calendar->CellRect(QDate(2024, 3, 12));
    EXPECT_GE(cell.width() - 2 * CalendarView::CellMargin, 28);
    EXPECT_GE(cell.height() - 2 * CalendarView::CellMargin, 28);
    calendar->SetSelectedDate(QDate(2024, 3, 12));
    QTest::mouseMove(calendar, calendar->CellRect(QDate(2024, 3, 5)).center());

    ForEachVariant([&] {
        const QImage image = Render(calendar);
        const auto at = [&](QDate date, bool outline) {
            const QRect r = calendar->CellRect(date);
            return image.pixelColor(outline ? OutlinePoint(r) : FillPoint(r));
        };
        EXPECT_COLOR_NEAR(at(QDate(2024, 3, 7), false), Key(Keys::SubtleFillColorSecondary));
        EXPECT_COLOR_NEAR(at(QDate(2024, 2, 26), false), Key(Keys::SubtleFillColorTertiary));
        // The ground between two cells is the calendar's border colour.
        const QRect a = calendar->CellRect(QDate(2024, 3, 7));
        EXPECT_COLOR_NEAR(image.pixelColor(a.right(), a.center().y()),
                          Key(Keys::ControlStrokeColorDefault));
        EXPECT_COLOR_EXACT(at(QDate(2024, 3, 7), true), Key(Keys::SubtleFillColorSecondary));
        EXPECT_COLOR_EXACT(at(QDate(2024, 3, 5), true), Key(Keys::TextFillColorSecondary));
        EXPECT_COLOR_EXACT(at(QDate(2024, 3, 12), true), Key(Keys::SystemAccentColor));
        // The header rests on the calendar's own fill.
        EXPECT_COLOR_NEAR(image.pixelColor(calendar->NextButtonRect().topLeft() + QPoint(3, 3)),
                          Key(Keys::ControlFillColorDefault));
    });
}

TEST_F(CalendarViewFixture, GlobalCellsOutlineOnHoverAndSelectionAndFillToday)
{
    auto *calendar = MakeCalendar(CalendarLook::Global);
    calendar->SetSelectedDate(QDate(2024, 3, 12));
    QTest::mouseMove(calendar, calendar->CellRect(QDate(2024, 3, 5)).center());
    ForEachVariant([&] {
        const QImage image = Render(calendar);
        const auto at = [&](QDate date, bool outline) {
            const QRect r = calendar->CellRect(date);
            return image.pixelColor(outline ? OutlinePoint(r) : FillPoint(r));
        };
        EXPECT_COLOR_NEAR(at(QDate(2024, 3, 7), false), Key(Keys::ControlFillColorDefault));
        EXPECT_COLOR_EXACT(at(QDate(2024, 3, 5), true), Key(Keys::ControlStrokeColorSecondary));
        EXPECT_COLOR_EXACT(at(QDate(2024, 3, 12), true), Key(Keys::SystemAccentColor));
        EXPECT_COLOR_NEAR(at(QDate(2024, 3, 20), false), Key(Keys::SystemAccentColor));
        EXPECT_COLOR_EXACT(image.pixelColor(calendar->width() / 2, 0),
                           Key(Keys::ControlStrokeColorDefault));
    });
}

TEST_F(CalendarViewFixture, KeyboardCursorShowsOnlyAfterKeyboardUse)
{
    auto *calendar = MakeCalendar(CalendarLook::InPicker);
    const QRect cursor = calendar->CellRect(QDate(2024, 3, 15));
    calendar->setFocus(Qt::MouseFocusReason);
    EXPECT_COLOR_EXACT(At(calendar, OutlinePoint(cursor)), Key(Keys::SubtleFillColorSecondary));
    calendar->clearFocus();
    calendar->setFocus(Qt::TabFocusReason);
    EXPECT_COLOR_EXACT(At(calendar, OutlinePoint(cursor)), Key(Keys::TextFillColorSecondary));
}

TEST_F(CalendarViewFixture, PickerNavigationButtonsShrinkWhilePressed)
{
    auto *calendar = MakeCalendar(CalendarLook::InPicker);
    const QRect previous = calendar->PreviousButtonRect();
    // The top row of the button's fill (2 px in from its column): shrunk to 95 %, the 28 px high
    // fill leaves 0.7 px of that row to the calendar's own fill.
    const QPoint edge(previous.center().x(), previous.top() + 2);
    QTest::mouseMove(calendar, previous.center());
    Render(calendar);
    Qv::Platform::Widgets::Animations::SetInstant(false);
    QTest::mousePress(calendar, Qt::LeftButton, {}, previous.center());
    Render(calendar);
    auto *shrink = Styles::VisualTransitions::Of(calendar).Running(QStringLiteral("previousScale"));
    ASSERT_NE(shrink, nullptr);
    EXPECT_EQ(shrink->duration(), 75);
    EXPECT_EQ(shrink->easingCurve().type(), QEasingCurve::OutSine);
    shrink->pause();
    shrink->setCurrentTime(0);
    EXPECT_COLOR_NEAR(At(calendar, edge), Key(Keys::ControlFillColorTertiary));
    shrink->setCurrentTime(75);
    EXPECT_COLOR_NEAR(At(calendar, edge), Over(Key(Keys::ControlFillColorTertiary),
                                               Key(Keys::ControlFillColorDefault), 0.3));
    QTest::mouseRelease(calendar, Qt::LeftButton, {}, previous.center());
    EXPECT_EQ(calendar->DisplayDate(), QDate(2024, 2, 15));
}
