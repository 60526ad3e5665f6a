#include "KitLook.h"

#include <Qv.Controls.Core/CalendarView.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/TimePickerPresenter.h>
#include <Qv.Platform/Command.h>
#include <Qv.PresentationServices/Localization.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using Qv::Controls::Core::CalendarView;
using Qv::Controls::Core::MaskedDatePicker;
using Qv::Controls::Core::MaskedTimePicker;
using Qv::Controls::Core::TimePickerPresenter;
using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;
using Qv::PresentationServices::Localization;

namespace {

constexpr std::int64_t Second = DateTime::TicksPerSecond;

// The text of a date in the culture's pattern, with fields out of range allowed.
QString DateText(int year, int month, int day)
{
    QString text = Localization::ShortDateFormat();
    text.replace(QStringLiteral("yyyy"), QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("MM"), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("dd"), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    return text;
}

TimeSpan Time(int h, int m, int s, std::int64_t extraTicks = 0)
{
    return TimeSpan(h * DateTime::TicksPerHour + m * DateTime::TicksPerMinute + s * Second
                    + extraTicks);
}

// A window holding the picker and a plain field to move the focus to; it notes the keys that
// reach it past the picker.
class Host final : public QWidget
{
public:
    explicit Host(QWidget *picker)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(picker);
        layout->addWidget(Other);
        resize(300, 120);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    QLineEdit *Other = new QLineEdit;
    QList<int> KeysReached;

protected:
    void keyPressEvent(QKeyEvent *event) override { KeysReached << event->key(); }
};

// Types the text into the box as the user would (over a selection of the whole), then leaves.
void TypeAndLeave(Host &host, QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    host.Other->setFocus();
}

} // namespace

TEST(MaskedDatePicker, CommitTable)
{
    UseApplicationLook();
    struct Case
    {
        const char *Name;
        std::optional<DateTime> Before;
        QString Typed;
        std::optional<DateTime> After;
    };
    const DateTime may17(2024, 5, 17);
    const QString blank
        = QString(Localization::DateMask()).replace(QLatin1Char('0'), QLatin1Char('_'));
    const std::vector<Case> cases = {
        {"a whole date", std::nullopt, DateText(2024, 5, 17), may17},
        {"another date", may17, DateText(1999, 12, 31), DateTime(1999, 12, 31)},
        {"month 13 brings the date back", may17, DateText(2024, 13, 1), may17},
        {"day 32 brings the date back", may17, DateText(2024, 1, 32), may17},
        {"31 April brings the date back", may17, DateText(2024, 4, 31), may17},
        {"a partly typed date brings the date back", may17, DateText(2024, 5, 17).left(4), may17},
        {"a partly typed date with no value stays empty", std::nullopt, QStringLiteral("12"),
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *picker = new MaskedDatePicker;
        Host host(picker);
        picker->SetDateTime(c.Before);
        TypeAndLeave(host, picker->TextBox(), c.Typed);
        EXPECT_EQ(picker->DateTime(), c.After);
        const QString shown
            = c.After ? DateText(c.After->Year(), c.After->Month(), c.After->Day()) : blank;
        EXPECT_EQ(picker->TextBox()->text(), shown);
    }
}

TEST(MaskedDatePicker, BlankedTextEmptiesTheValueUnlessTheSourceInsists)
{
    UseApplicationLook();
    const DateTime may17(2024, 5, 17);
    struct Case
    {
        const char *Name;
        bool SourceHoldsNone;
        std::optional<DateTime> After;
    };
    for (const Case c : {Case{"a source that can hold none", true, std::nullopt},
                         Case{"a source that cannot", false, may17}}) {
        SCOPED_TRACE(c.Name);
        auto *picker = new MaskedDatePicker;
        Host host(picker);
        std::optional<DateTime> source = may17;
        picker->BindDateTime([&] { return source; },
                             [&](const MaskedDatePicker::Value &value) {
                                 if (value || c.SourceHoldsNone)
                                     source = value;
                             });
        EXPECT_EQ(picker->DateTime(), may17);
        picker->TextBox()->setFocus();
        picker->TextBox()->selectAll();
        QTest::keyClick(picker->TextBox(), Qt::Key_Delete);
        host.Other->setFocus();
        EXPECT_EQ(picker->DateTime(), c.After);
        EXPECT_EQ(source, c.After);
        EXPECT_EQ(picker->TextBox()->text().contains(QLatin1Char('2')), c.After.has_value());
    }
}

TEST(MaskedDatePicker, EnterCommitsAndRunsTheCommandWhenItCan)
{
    UseApplicationLook();
    struct Case
    {
        const char *Name;
        bool HasCommand;
        bool CanExecute;
        bool Runs;
        bool ReachesTheWindow;
    };
    for (const Case c :
         {Case{"an executable command runs and takes the key", true, true, true, false},
          Case{"a command that cannot run leaves the key unhandled", true, false, false, true},
          Case{"without a command the key goes on", false, false, false, true}}) {
        SCOPED_TRACE(c.Name);
        auto *picker = new MaskedDatePicker;
        Host host(picker);
        int runs = 0;
        Qv::Platform::Command command([&](const QVariant &) { ++runs; },
                                      [&](const QVariant &) { return c.CanExecute; });
        if (c.HasCommand)
            picker->SetEnterCommand(&command);
        picker->TextBox()->setFocus();
        picker->TextBox()->selectAll();
        QTest::keyClicks(picker->TextBox(), DateText(2020, 2, 29));
        QTest::keyClick(picker->TextBox(), Qt::Key_Return);
        EXPECT_EQ(picker->DateTime(), DateTime(2020, 2, 29));
        EXPECT_EQ(runs, c.Runs ? 1 : 0);
        EXPECT_EQ(host.KeysReached.contains(Qt::Key_Return), c.ReachesTheWindow);
    }
}

TEST(MaskedDatePicker, EnterOnAnUnchangedDateDropsItsTimeOfDay)
{
    UseApplicationLook();
    auto *picker = new MaskedDatePicker;
    Host host(picker);
    picker->SetDateTime(DateTime(2024, 5, 17, 13, 30));
    picker->TextBox()->setFocus();
    QTest::keyClick(picker->TextBox(), Qt::Key_Return);
    EXPECT_EQ(picker->DateTime(), DateTime(2024, 5, 17));
}

TEST(MaskedDatePicker, ThePopupOpensOnTodayWithoutADateAndADayChosenIsTheValue)
{
    UseApplicationLook();
    auto *picker = new MaskedDatePicker;
    Host host(picker);
    picker->TextBox()->setFocus();
    QTest::keyClick(picker->TextBox(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(picker->IsDropDownOpen());
    EXPECT_TRUE(picker->Popup()->isVisible());
    EXPECT_TRUE(picker->property("dropDownOpen").toBool());
    CalendarView *calendar = picker->Calendar();
    EXPECT_FALSE(calendar->SelectedDate().isValid());
    EXPECT_EQ(calendar->DisplayDate().month(), QDate::currentDate().month());
    EXPECT_EQ(picker->DateTime(), std::nullopt);

    // Moving the calendar's cursor chooses nothing; a click on a day does.
    const QDate day = QDate::currentDate().addDays(1 - QDate::currentDate().day() + 9);
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(day).center());
    EXPECT_EQ(picker->DateTime(), DateTime(day.year(), day.month(), day.day()));
    EXPECT_FALSE(picker->IsDropDownOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->TextBox()->hasFocus(); }, 1000));
}

TEST(MaskedDatePicker, TheButtonTogglesThePopupAndLockingDisablesAll)
{
    UseApplicationLook();
    auto *picker = new MaskedDatePicker;
    Host host(picker);
    picker->SetDateTime(DateTime(2001, 9, 3));
    picker->DropDownButton()->click();
    ASSERT_TRUE(picker->IsDropDownOpen());
    EXPECT_EQ(picker->Calendar()->SelectedDate(), QDate(2001, 9, 3));
    EXPECT_EQ(picker->Calendar()->DisplayDate(), QDate(2001, 9, 3));
    picker->ClosePopup();
    EXPECT_FALSE(picker->IsDropDownOpen());

    picker->SetIsLocked(true);
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_FALSE(picker->TextBox()->isEnabled());
    picker->DropDownButton()->click();
    picker->OpenPopup();
    EXPECT_FALSE(picker->IsDropDownOpen());
}

TEST(MaskedDatePicker, TheFieldIsTwentyFourHighWithAThirtyTwoWideButtonAndNoFocusOfItsOwn)
{
    UseApplicationLook();
    auto *picker = new MaskedDatePicker;
    Host host(picker);
    EXPECT_EQ(picker->height(), 24);
    EXPECT_EQ(picker->DropDownButton()->width(), 32);
    EXPECT_EQ(picker->DropDownButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(picker->focusProxy(), picker->TextBox());
    EXPECT_EQ(picker->TextBox()->objectName(), QStringLiteral("PART_MaskedTextBox"));
    EXPECT_EQ(picker->Popup()->objectName(), QStringLiteral("PART_Popup"));
    EXPECT_EQ(picker->Calendar()->objectName(), QStringLiteral("PART_Calendar"));
}

TEST(MaskedPickers, AccessibleRolesAndNames)
{
    UseApplicationLook();
    MaskedDatePicker date;
    MaskedTimePicker time;
    QAccessibleInterface *dateInterface = QAccessible::queryAccessibleInterface(&date);
    QAccessibleInterface *timeInterface = QAccessible::queryAccessibleInterface(&time);
    ASSERT_NE(dateInterface, nullptr);
    ASSERT_NE(timeInterface, nullptr);
    EXPECT_EQ(dateInterface->role(), QAccessible::ComboBox);
    EXPECT_EQ(timeInterface->role(), QAccessible::Grouping);
}

TEST(MaskedPickers, TabOrAClickSelectsTheWholeText)
{
    UseApplicationLook();
    auto *picker = new MaskedTimePicker;
    Host host(picker);
    picker->SetSelectedTime(Time(13, 7, 0));
    host.Other->setFocus();
    QTest::keyClick(host.Other, Qt::Key_Backtab);
    ASSERT_TRUE(picker->TextBox()->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->TextBox()->selectedText().size() == 8; }));

    host.Other->setFocus();
    const QPoint at(10, picker->TextBox()->height() / 2);
    QTest::mousePress(picker->TextBox(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker->TextBox()->hasSelectedText());
    QTest::mouseRelease(picker->TextBox(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->TextBox()->selectedText().size() == 8; }));
}

TEST(MaskedTimePicker, CommitTable)
{
    UseApplicationLook();
    struct Case
    {
        const char *Name;
        std::optional<TimeSpan> Before;
        QString Typed;
        std::optional<TimeSpan> After;
    };
    const TimeSpan half = Time(10, 15, 30, Second / 2);
    const std::vector<Case> cases = {
        {"a whole time", std::nullopt, QStringLiteral("130700"), Time(13, 7, 0)},
        {"unchanged text keeps the half second", half, QStringLiteral("101530"), half},
        {"a changed second drops it", half, QStringLiteral("101531"), Time(10, 15, 31)},
        {"hour 24 brings the time back", half, QStringLiteral("240000"), half},
        {"minute 60 brings the time back", half, QStringLiteral("106000"), half},
        {"a partly typed time brings it back", half, QStringLiteral("1"), half},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *picker = new MaskedTimePicker;
        Host host(picker);
        picker->SetSelectedTime(c.Before);
        TypeAndLeave(host, picker->TextBox(), c.Typed);
        EXPECT_EQ(picker->SelectedTime(), c.After);
    }
}

TEST(MaskedTimePicker, ThePresenterConfirmsOrDismisses)
{
    UseApplicationLook();
    auto *picker = new MaskedTimePicker;
    Host host(picker);
    picker->SetSelectedTime(Time(9, 5, 30));
    picker->TextBox()->setFocus();
    QTest::keyClick(picker->TextBox(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(picker->IsDropDownOpen());
    TimePickerPresenter *presenter = picker->Presenter();
    EXPECT_EQ(presenter->Time(), Time(9, 5, 30));
    EXPECT_EQ(presenter->width(), 145);

    // Escape dismisses and nothing changes.
    presenter->SetTime(Time(1, 2, 3));
    QTest::keyClick(presenter->HourColumn(), Qt::Key_Escape);
    EXPECT_FALSE(picker->IsDropDownOpen());
    EXPECT_EQ(picker->SelectedTime(), Time(9, 5, 30));

    // Down in the hours, Right to the minutes and Up there, then Enter confirms.
    picker->OpenPopup();
    ASSERT_TRUE(picker->IsDropDownOpen());
    presenter->HourColumn()->setFocus();
    QTest::keyClick(presenter->HourColumn(), Qt::Key_Down);
    QTest::keyClick(presenter->HourColumn(), Qt::Key_Right);
    EXPECT_TRUE(presenter->MinuteColumn()->hasFocus());
    QTest::keyClick(presenter->MinuteColumn(), Qt::Key_Up);
    QTest::keyClick(presenter->MinuteColumn(), Qt::Key_Return);
    EXPECT_FALSE(picker->IsDropDownOpen());
    EXPECT_EQ(picker->SelectedTime(), Time(10, 4, 30));
    EXPECT_EQ(picker->TextBox()->text(), QStringLiteral("10:04:30"));
}

TEST(TimePickerPresenter, TwelveHourClockTable)
{
    UseApplicationLook();
    TimePickerPresenter presenter;
    presenter.SetClockIdentifier(TimePickerPresenter::TwelveHourClock);
    EXPECT_FALSE(presenter.PeriodColumn()->isHidden());
    struct Case
    {
        TimeSpan Value;
        QString Hour;
        QString Period;
    };
    for (const Case &c : {Case{Time(0, 0, 0), QStringLiteral("12"), QStringLiteral("AM")},
                          Case{Time(11, 59, 59), QStringLiteral("11"), QStringLiteral("AM")},
                          Case{Time(12, 0, 0), QStringLiteral("12"), QStringLiteral("PM")},
                          Case{Time(23, 1, 2), QStringLiteral("11"), QStringLiteral("PM")}}) {
        presenter.SetTime(c.Value);
        EXPECT_EQ(presenter.HourColumn()->currentIndex().data().toString(), c.Hour);
        EXPECT_EQ(presenter.PeriodColumn()->currentIndex().data().toString(), c.Period);
        EXPECT_EQ(presenter.Time(), c.Value);
    }
    presenter.SetClockIdentifier(TimePickerPresenter::TwentyFourHourClock);
    EXPECT_TRUE(presenter.PeriodColumn()->isHidden());
    EXPECT_EQ(presenter.Time(), Time(23, 1, 2));
    const QModelIndex item = presenter.HourColumn()->model()->index(0, 0);
    EXPECT_GE(presenter.HourColumn()->visualRect(item).height(), 23);
}
