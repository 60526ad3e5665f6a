// "calendar": the calendar's month, year and decade views, in its own look and in the look of a
// date picker's pop-up, with a selected day, today, a hovered cell and the keyboard's cursor.
#include "GalleryPage.h"
#include "GalleryStates.h"

#include <Qv.Controls.Core/CalendarView.h>

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::CalendarView;

struct Sample
{
    const char *Name;
    const char *Title;
    CalendarView::Look Look;
    CalendarView::DisplayMode Mode;
};

const Sample s_Samples[] = {
    {"CalendarGlobalMonth", "Month", CalendarView::Look::Global, CalendarView::DisplayMode::Month},
    {"CalendarPickerMonth", "Month, in a date picker", CalendarView::Look::InPicker,
     CalendarView::DisplayMode::Month},
    {"CalendarPickerYear", "Year, in a date picker", CalendarView::Look::InPicker,
     CalendarView::DisplayMode::Year},
    {"CalendarGlobalDecade", "Decade", CalendarView::Look::Global,
     CalendarView::DisplayMode::Decade},
};

QWidget *Create()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(24);
    layout->setVerticalSpacing(6);
    int column = 0;
    for (const Sample &sample : s_Samples) {
        auto *calendar = new CalendarView;
        calendar->setObjectName(QString::fromLatin1(sample.Name));
        calendar->SetLook(sample.Look);
        calendar->SetToday(QDate(2024, 3, 20));
        calendar->SetDisplayDate(QDate(2024, 3, 15));
        calendar->SetSelectedDate(QDate(2024, 3, 12));
        calendar->SetMode(sample.Mode);
        calendar->setFixedSize(calendar->sizeHint());
        layout->addWidget(new QLabel(QString::fromLatin1(sample.Title)), 0, column);
        layout->addWidget(calendar, 1, column, Qt::AlignTop);
        ++column;
    }
    layout->setRowStretch(2, 1);
    return page;
}

void Stage(QWidget *page)
{
    auto *month = page->findChild<CalendarView *>(QStringLiteral("CalendarGlobalMonth"));
    GalleryStates::Hover(month, month->CellRect(QDate(2024, 3, 6)).center());
    auto *picker = page->findChild<CalendarView *>(QStringLiteral("CalendarPickerMonth"));
    GalleryStates::Hover(picker, picker->CellRect(QDate(2024, 3, 27)).center());
    auto *year = page->findChild<CalendarView *>(QStringLiteral("CalendarPickerYear"));
    GalleryStates::Hover(year, year->CellRect(QDate(2024, 7, 1)).center());
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("calendar"),
     QStringLiteral("The calendar's month, year and decade views, on its own and in a picker."),
     &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
