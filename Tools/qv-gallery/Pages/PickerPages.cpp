// The pickers and the theme switch of the controls kit: the date field with its calendar open,
// the time field with its presenter open, and the switch off, on, under the pointer and disabled.
#include "GalleryPage.h"
#include "GalleryStates.h"

#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/ThemeSwitch.h>

#include <QGridLayout>
#include <QLabel>

namespace Qv::Tools::Gallery {

namespace {

using namespace Qv::Controls::Core;

QWidget *CreatePickers(const QString &open)
{
    auto *page = new QWidget;
    page->setMinimumSize(560, open.isEmpty() ? 200 : 400);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(10);
    grid->setColumnMinimumWidth(1, 170);
    const auto date
        = [&](int row, const QString &label, std::optional<Qv::Platform::DateTime> value,
              bool locked, const QString &name) {
              grid->addWidget(new QLabel(label), row, 0);
              auto *picker = new MaskedDatePicker;
              picker->setObjectName(name);
              picker->SetDateTime(value);
              picker->SetIsLocked(locked);
              grid->addWidget(picker, row, 1);
          };
    const auto time
        = [&](int row, const QString &label, std::optional<Qv::Platform::TimeSpan> value,
              bool locked, const QString &name) {
              grid->addWidget(new QLabel(label), row, 2);
              auto *picker = new MaskedTimePicker;
              picker->setObjectName(name);
              picker->SetSelectedTime(value);
              picker->SetIsLocked(locked);
              grid->addWidget(picker, row, 3);
          };
    using Qv::Platform::DateTime;
    const Qv::Platform::TimeSpan oneSeven(13 * DateTime::TicksPerHour
                                          + 7 * DateTime::TicksPerMinute);
    date(0, QStringLiteral("Start date"), DateTime(2024, 5, 17), false,
         QStringLiteral("GalleryDate"));
    date(1, QStringLiteral("No date"), std::nullopt, false, QString());
    date(2, QStringLiteral("Locked"), DateTime(1999, 12, 31), true, QString());
    time(0, QStringLiteral("Start time"), oneSeven, false, QStringLiteral("GalleryTime"));
    time(1, QStringLiteral("No time"), std::nullopt, false, QString());
    time(2, QStringLiteral("Locked"), Qv::Platform::TimeSpan(0), true, QString());
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

const GalleryPageRegistration s_Pickers{
    {QStringLiteral("pickers"),
     QStringLiteral("Date and time fields: with a value (focused), empty, locked."),
     [] { return CreatePickers({}); },
     [](QWidget *page) {
         page->window()->activateWindow();
         page->findChild<MaskedDatePicker *>(QStringLiteral("GalleryDate"))->TextBox()->setFocus();
         GalleryStates::Hover(page->findChild<MaskedTimePicker *>(QStringLiteral("GalleryTime")));
     }}};

const GalleryPageRegistration s_DatePopup{
    {QStringLiteral("date-picker-open"), QStringLiteral("The date field with its calendar open."),
     [] { return CreatePickers(QStringLiteral("date")); },
     [](QWidget *page) {
         page->window()->activateWindow();
         page->findChild<MaskedDatePicker *>(QStringLiteral("GalleryDate"))->OpenPopup();
     }}};

const GalleryPageRegistration s_TimePopup{
    {QStringLiteral("time-picker-open"), QStringLiteral("The time field with its presenter open."),
     [] { return CreatePickers(QStringLiteral("time")); },
     [](QWidget *page) {
         page->window()->activateWindow();
         page->findChild<MaskedTimePicker *>(QStringLiteral("GalleryTime"))->OpenPopup();
     }}};

QWidget *CreateThemeSwitches()
{
    auto *page = new QWidget;
    page->setMinimumSize(360, 160);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(10);
    const auto add
        = [&](int row, const QString &label, bool on, bool enabled, const QString &name) {
              grid->addWidget(new QLabel(label), row, 0);
              auto *toggle = new ThemeSwitch;
              toggle->setObjectName(name);
              toggle->setChecked(on);
              toggle->setEnabled(enabled);
              grid->addWidget(toggle, row, 1);
          };
    add(0, QStringLiteral("Off (light)"), false, true, QString());
    add(1, QStringLiteral("On (dark)"), true, true, QString());
    add(2, QStringLiteral("Under the pointer"), true, true, QStringLiteral("GalleryHoverSwitch"));
    add(3, QStringLiteral("Disabled"), false, false, QString());
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

const GalleryPageRegistration s_ThemeSwitch{
    {QStringLiteral("theme-switch"),
     QStringLiteral("The theme switch off, on, under the pointer and disabled."),
     &CreateThemeSwitches, [](QWidget *page) {
         GalleryStates::Hover(page->findChild<ThemeSwitch *>(QStringLiteral("GalleryHoverSwitch")));
     }}};

} // namespace

} // namespace Qv::Tools::Gallery
