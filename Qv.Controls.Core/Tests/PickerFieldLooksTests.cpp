#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/CalendarView.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/TimePickerPresenter.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QFrame>
#include <QLineEdit>
#include <QListView>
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
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *date = new MaskedDatePicker;
    auto *time = new MaskedTimePicker;
    layout->addWidget(date);
    layout->addWidget(time);
    Show(column, QSize(300, 80));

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
    const QRect item = hours->visualRect(hours->model()->index(13, 0));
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
