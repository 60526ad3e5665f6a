#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/CalendarView.h>
#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/TimePickerPresenter.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

using namespace Qv::Controls::Core;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;
using Qv::Platform::Widgets::StyleClasses;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

class PickerFieldLooks : public StyledWidgetTest
{
protected:
    // A date field above a time field, both empty, shown.
    std::pair<MaskedDatePicker *, MaskedTimePicker *> ShowEmptyDateAndTime()
    {
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        auto *date = new MaskedDatePicker;
        auto *time = new MaskedTimePicker;
        layout->addWidget(date);
        layout->addWidget(time);
        Show(column, QSize(300, 80));
        return {date, time};
    }

    // Where the text's ink lies in a field rendered at rest: its leftmost column and its lowest
    // row, found away from the frame and the drop-down button.
    static QPoint InkCorner(QWidget *field)
    {
        const QImage image = Render(field);
        const QColor fill = Key(Keys::ControlFillColorDefault);
        const auto ink = [&](int x, int y) {
            const QColor pixel = image.pixelColor(x, y);
            return std::abs(pixel.red() - fill.red()) + std::abs(pixel.green() - fill.green())
                       + std::abs(pixel.blue() - fill.blue())
                   > 90;
        };
        QPoint corner(-1, -1);
        for (int y = 3; y < image.height() - 2; ++y)
            for (int x = 3; x < image.width() - 40; ++x)
                if (ink(x, y)) {
                    corner.setX(corner.x() < 0 ? x : std::min(corner.x(), x));
                    corner.setY(std::max(corner.y(), y));
                }
        return corner;
    }
};

} // namespace

// A picker's text starts where a text box's does (the frame and 7 px in) and rests as low.
TEST_F(PickerFieldLooks, PickerTextLinesUpWithTextBoxText)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *date = new MaskedDatePicker;
    date->SetDateTime(DateTime(2024, 5, 17));
    auto *time = new MaskedTimePicker;
    time->SetSelectedTime(TimeSpan(13 * DateTime::TicksPerHour));
    auto *box = new QLineEdit;
    StyleClasses::Add(box, QStringLiteral("regularTextBox"));
    for (QWidget *field : {static_cast<QWidget *>(date), static_cast<QWidget *>(time),
                           static_cast<QWidget *>(box)}) {
        field->setFixedWidth(160);
        layout->addWidget(field);
    }
    Show(column);
    // The same text in each, so the glyphs' own bearings cancel out.
    box->setText(date->TextBox()->text());
    EXPECT_EQ(InkCorner(date), InkCorner(box));
    box->setText(time->TextBox()->text());
    EXPECT_EQ(InkCorner(time), InkCorner(box));
}

// Each pop-up is as large as what it holds: no bare band beside the presenter or the calendar.
TEST_F(PickerFieldLooks, PopupsFitTheirContent)
{
    const auto [date, time] = ShowEmptyDateAndTime();

    time->OpenPopup();
    ASSERT_TRUE(time->IsDropDownOpen());
    EXPECT_EQ(time->Presenter()->width(), TimePickerPresenter::PresenterWidth);
    EXPECT_EQ(time->Presenter()->geometry(), time->Popup()->rect());
    time->ClosePopup();

    date->OpenPopup();
    ASSERT_TRUE(date->IsDropDownOpen());
    EXPECT_EQ(date->Calendar()->geometry(), date->Popup()->rect());
    date->ClosePopup();
}

// The chosen item of a time column stands on the light accent at 0.6 while its text keeps full
// strength and reads at 4.5:1 or better, in both variants.
TEST_F(PickerFieldLooks, ChosenTimeItemIsLegible)
{
    auto *presenter = new TimePickerPresenter;
    Show(presenter);
    presenter->SetTime(TimeSpan(13 * DateTime::TicksPerHour));
    QListView *hours = presenter->HourColumn();
    ASSERT_EQ(hours->selectionModel()->selectedIndexes().size(), 1);
    const QModelIndex chosen = hours->selectionModel()->selectedIndexes().front();
    EXPECT_EQ(chosen.data().toString(), QStringLiteral("13"));
    const QRect item = hours->visualRect(chosen);
    ASSERT_TRUE(hours->viewport()->rect().contains(item));
    const QRect area(hours->viewport()->mapTo(presenter, item.topLeft()), item.size());
    ForEachVariant([&] {
        const QImage image = Render(presenter);
        const QColor ground
            = Over(Key(Keys::SystemAccentColorLight2), Key(Keys::ControlFillColorDefault), 0.6);
        EXPECT_COLOR_NEAR(image.pixelColor(area.left() + 2, area.center().y()), ground);
        EXPECT_GE(HighestContrast(image, area, ground), 4.5);
    });
}

namespace {

// The chosen item of a time column, in the presenter's coordinates.
QRect ChosenRect(const TimePickerPresenter *presenter, const QListView *column)
{
    const QModelIndexList chosen = column->selectionModel()->selectedIndexes();
    if (chosen.size() != 1)
        return {};
    const QRect item = column->visualRect(chosen.front());
    return {column->viewport()->mapTo(presenter, item.topLeft()), item.size()};
}

} // namespace

// Whatever the time, the chosen hour, minute and second stand side by side in the middle row,
// the selection band, which is the only highlighted row once the pointer has left, also after
// the keys have scrolled a column under it.
TEST_F(PickerFieldLooks, ChosenTimeItemsShareOneBand)
{
    auto *presenter = new TimePickerPresenter;
    Show(presenter);
    const QRect band = presenter->BandRect();
    EXPECT_EQ(band.height(), TimePickerPresenter::ItemHeight);
    const QList<QListView *> columns{presenter->HourColumn(), presenter->MinuteColumn(),
                                     presenter->SecondColumn()};
    const auto expectInBand = [&] {
        for (const QListView *column : columns) {
            SCOPED_TRACE(column->objectName().toStdString());
            const QRect chosen = ChosenRect(presenter, column);
            EXPECT_EQ(chosen.top(), band.top());
            EXPECT_EQ(chosen.bottom(), band.bottom());
        }
    };
    struct Case
    {
        int Hours, Minutes, Seconds;
    };
    for (const Case c : {Case{0, 30, 59}, Case{23, 0, 1}, Case{12, 59, 0}}) {
        SCOPED_TRACE(
            QStringLiteral("%1:%2:%3").arg(c.Hours).arg(c.Minutes).arg(c.Seconds).toStdString());
        presenter->SetTime(TimeSpan(c.Hours * DateTime::TicksPerHour
                                    + c.Minutes * DateTime::TicksPerMinute
                                    + c.Seconds * DateTime::TicksPerSecond));
        expectInBand();
    }

    // The pointer rests on a minute below the band; the keys then move the choice, and the
    // column scrolls under the still pointer.
    presenter->SetTime(TimeSpan(12 * DateTime::TicksPerHour));
    QListView *minutes = presenter->MinuteColumn();
    const int last = TimePickerPresenter::VisibleItems - 1;
    QTest::mouseMove(minutes->viewport(), QPoint(minutes->viewport()->width() / 2,
                                                 last * TimePickerPresenter::ItemHeight + 10));
    minutes->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(minutes, Qt::Key_Down);
    QTest::keyClick(minutes, Qt::Key_Down);
    EXPECT_EQ(presenter->Time().count(),
              12 * DateTime::TicksPerHour + 2 * DateTime::TicksPerMinute);
    expectInBand();
    // The pointer then leaves without a word to the view, as when the pop-up closes under it:
    // nothing is highlighted outside the band.
    QCursor::setPos(2000, 2000);
    QApplication::processEvents();
    ForEachVariant([&] {
        const QImage image = Render(presenter);
        const QColor fill = Key(Keys::ControlFillColorDefault);
        const QColor chosen = Over(Key(Keys::SystemAccentColorLight2), fill, 0.6);
        for (const QListView *column : columns) {
            SCOPED_TRACE(column->objectName().toStdString());
            const int x = column->mapTo(presenter, QPoint(2, 0)).x();
            for (int row = 0; row < TimePickerPresenter::VisibleItems; ++row) {
                const int y = column->mapTo(presenter, QPoint(0, 0)).y()
                              + row * TimePickerPresenter::ItemHeight + 2;
                EXPECT_COLOR_NEAR(image.pixelColor(x, y),
                                  y >= band.top() && y <= band.bottom() ? chosen : fill)
                    << "row " << row;
            }
        }
        // The band also runs through the gaps between the columns.
        const int gap = presenter->MinuteColumn()->mapTo(presenter, QPoint(-1, 0)).x();
        EXPECT_COLOR_NEAR(image.pixelColor(gap, band.center().y()), chosen);
    });
}

// A locked field still shows its value, and that value reads at 4.5:1 or better on the disabled
// fill in both variants: the dropdown, the date picker and a text box.
TEST_F(PickerFieldLooks, LockedFieldValuesAreLegible)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *dropdown = new Dropdown;
    dropdown->SetText(QStringLiteral("Tropical"));
    dropdown->SetIsLocked(true);
    auto *date = new MaskedDatePicker;
    date->SetDateTime(DateTime(2024, 5, 17));
    date->SetIsLocked(true);
    auto *box = new QLineEdit(QStringLiteral("30"));
    StyleClasses::Add(box, QStringLiteral("regularTextBox"));
    box->setEnabled(false);
    for (QWidget *field : std::initializer_list<QWidget *>{dropdown, date, box}) {
        field->setFixedWidth(160);
        layout->addWidget(field);
    }
    Show(column, QSize(200, 110));
    ForEachVariant([&] {
        const QColor ground = Key(Keys::ControlFillColorDisabled);
        for (QWidget *field : std::initializer_list<QWidget *>{dropdown, date, box}) {
            SCOPED_TRACE(field->metaObject()->className());
            const QImage image = Render(field);
            EXPECT_COLOR_NEAR(image.pixelColor(field->width() / 2, 3), ground);
            // The value's ink, away from the frame and the drop-down glyph.
            const QRect value(3, 3, field->width() - 40, field->height() - 6);
            EXPECT_GE(HighestContrast(image, value, ground), 4.5);
        }
    });
}

// An empty field shows one mark per digit: the prompt characters of "__/__/____" and
// "__:__:__" stand apart rather than running into one line per segment.
TEST_F(PickerFieldLooks, EmptyTemplatesShowEveryDigitSlot)
{
    const auto [date, time] = ShowEmptyDateAndTime();
    for (MaskedPickerBase *field : std::initializer_list<MaskedPickerBase *>{date, time}) {
        SCOPED_TRACE(field->metaObject()->className());
        QLineEdit *box = field->findChild<QLineEdit *>(QStringLiteral("PART_MaskedTextBox"));
        ASSERT_NE(box, nullptr);
        const QString text = box->text();
        ASSERT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d")))) << qPrintable(text);
        const qsizetype digitSlots = text.count(u'_');
        const qsizetype separators = text.size() - digitSlots;
        ForEachVariant([&] {
            const QImage image = Render(field);
            const QColor fill = image.pixelColor(field->width() / 2, 3);
            const auto inked = [&](int x, int y) {
                const QColor c = image.pixelColor(x, y);
                return std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green())
                           + std::abs(c.blue() - fill.blue())
                       > 120;
            };
            // The row of the prompt marks: the one with the most ink left of the glyph.
            const int right = field->width() - 30;
            int row = -1;
            int most = 0;
            for (int y = 2; y < image.height() - 2; ++y) {
                int count = 0;
                for (int x = 2; x < right; ++x)
                    count += inked(x, y) ? 1 : 0;
                if (count > most) {
                    most = count;
                    row = y;
                }
            }
            ASSERT_GE(row, 0);
            int marks = 0;
            for (int x = 2; x < right; ++x)
                marks += inked(x, row) && !inked(x - 1, row) ? 1 : 0;
            // A separator's foot may join the marks on either side of it (the colon's lower
            // dot stands on the marks' row), never two marks of one segment.
            EXPECT_GE(marks, digitSlots - separators);
            EXPECT_LE(marks, digitSlots + separators);
        });
    }
}
