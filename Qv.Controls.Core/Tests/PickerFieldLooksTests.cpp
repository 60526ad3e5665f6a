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

using PickerFieldLooks = StyledWidgetTest;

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
