/*
 * Builds the rows for a study's start, end, interval and time unit, and binds their lock to the
 * view model. SettingsFields makes the fields, which are named and stored in the initialiser list;
 * the constructor body then places them in order and adds one lock binding for each.
 */
#include "EphemerisDateRangePanel.h"

#include "SettingsFields.h"
#include "SettingsPanelLayout.h"

#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.Controls.SwissEph/ViewModels/IEphemerisStudySettingsViewModel.h>

namespace Qv::Controls::SwissEph::Views {

using Platform::Widgets::Bind;
using Platform::Widgets::ChangeWatch;
using Platform::Widgets::PathFrom;
using Settings = ViewModels::IEphemerisStudySettingsViewModel;

namespace {

// A template, so each field keeps its concrete type and its member needs no cast. The two names
// are separate because they can differ: the interval box is IntervalNumericTextBox as an object
// but IntervalTextBox for automation.
template<typename T>
T *Named(T *widget, const char *name, const char *automationId)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty("automationId", QString::fromLatin1(automationId));
    return widget;
}

} // namespace

EphemerisDateRangePanel::EphemerisDateRangePanel(QWidget *parent)
    : QWidget(parent)
    , m_StartDate(Named(SettingsFields::StartDate(), "StartDatePicker", "StartDatePicker"))
    , m_StartTime(Named(SettingsFields::StartTime(), "StartTimePicker", "StartTimePicker"))
    , m_EndDate(Named(SettingsFields::EndDate(), "EndDatePicker", "EndDatePicker"))
    , m_Interval(Named(SettingsFields::Interval(), "IntervalNumericTextBox", "IntervalTextBox"))
    , m_TimeUnit(Named(SettingsFields::ChoiceDropdown(SettingsFields::Choice::TimeUnit),
                       "TimeUnitDropdown", "TimeUnitDropdown"))
{
    setObjectName(QStringLiteral("EphemerisDateRangePanelControl"));

    SettingsPanelLayout grid(this);
    grid.AddRow(QStringLiteral("Start Date"), m_StartDate);
    grid.AddRow(QStringLiteral("Start Time"), m_StartTime);
    grid.AddRow(QStringLiteral("End Date"), m_EndDate);
    grid.AddRow(QStringLiteral("Interval"), m_Interval);
    grid.AddRow(QStringLiteral("Time Unit"), m_TimeUnit);

    // Locked: the pickers and the dropdown lock themselves, the time and interval boxes are
    // disabled.
    const auto isLocked = [] {
        // Called once for each binding, so that each has its own path to the same property.
        return PathFrom<Settings>().Then(&Settings::IsLocked,
                                         ChangeWatch::Named(Settings::IsLockedProperty));
    };
    Bind(m_StartDate, isLocked(), [this](bool locked) { m_StartDate->SetIsLocked(locked); });
    Bind(m_EndDate, isLocked(), [this](bool locked) { m_EndDate->SetIsLocked(locked); });
    Bind(m_TimeUnit, isLocked(), [this](bool locked) { m_TimeUnit->SetIsLocked(locked); });
    // The flag is inverted here: locked true becomes enabled false. The pickers and the dropdown
    // above take the flag as it is.
    Bind(m_StartTime, isLocked(), [this](bool locked) { m_StartTime->setEnabled(!locked); });
    Bind(m_Interval, isLocked(), [this](bool locked) { m_Interval->setEnabled(!locked); });
}

} // namespace Qv::Controls::SwissEph::Views
