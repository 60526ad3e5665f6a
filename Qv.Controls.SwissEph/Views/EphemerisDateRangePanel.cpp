#include "EphemerisDateRangePanel.h"

#include "SettingsPanelLayout.h"
#include "StudyBindings.h"

#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.Controls.SwissEph/ViewModels/IEphemerisStudySettingsViewModel.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.PresentationServices/Localization.h>

namespace Qv::Controls::SwissEph::Views {

using Platform::Widgets::Bind;
using Platform::Widgets::ChangeWatch;
using Platform::Widgets::PathFrom;
using ViewModels::EnumChoiceFacetBase;
using Settings = ViewModels::IEphemerisStudySettingsViewModel;

namespace {

template<typename T>
T *Named(T *widget, const char *name, const char *automationId)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty("automationId", QString::fromLatin1(automationId));
    return widget;
}

auto FromSettings()
{
    return PathFrom<Settings>();
}

// Binds a picker-like control two-way to a value of the settings: the source's changes are
// shown, a commit is written through the setter and read back (an emptied box takes the
// study's value back).
template<typename Control, typename Value, typename Setter, typename BindValue, typename Refresh>
void BindEditor(Control *control, Value (Settings::*getter)() const, Setter setter,
                const char *name, BindValue bindValue, Refresh refresh)
{
    auto *binding = Bind(
        control, FromSettings().Then(getter, ChangeWatch::Named(QString::fromLatin1(name)), setter),
        [control, refresh](const Value &) { (control->*refresh)(); });
    (control->*bindValue)(
        [binding] {
            const std::optional<Value> value = binding->Read();
            return value ? std::optional<Value>(*value) : std::optional<Value>();
        },
        [binding](const std::optional<Value> &value) {
            if (value)
                binding->Write(Value(*value));
        });
}

} // namespace

EphemerisDateRangePanel::EphemerisDateRangePanel(QWidget *parent)
    : QWidget(parent)
    , m_StartDate(Named(new Core::MaskedDatePicker, "StartDatePicker", "StartDatePicker"))
    , m_StartTime(Named(new Core::MaskedTimePicker, "StartTimePicker", "StartTimePicker"))
    , m_EndDate(Named(new Core::MaskedDatePicker, "EndDatePicker", "EndDatePicker"))
    , m_Interval(
          Named(new Core::PositiveIntegerTextBox, "IntervalNumericTextBox", "IntervalTextBox"))
    , m_TimeUnit(Named(new Core::Dropdown, "TimeUnitDropdown", "TimeUnitDropdown"))
{
    setObjectName(QStringLiteral("EphemerisDateRangePanelControl"));
    const QString dateFormat = PresentationServices::Localization::ShortDateFormat();
    m_StartDate->SetShortDateFormat(dateFormat);
    m_EndDate->SetShortDateFormat(dateFormat);
    Platform::Widgets::StyleClasses::Add(m_Interval, QStringLiteral("regularTextBox"));

    SettingsPanelLayout grid(this);
    grid.AddRow(QStringLiteral("Start Date"), m_StartDate);
    grid.AddRow(QStringLiteral("Start Time"), m_StartTime);
    grid.AddRow(QStringLiteral("End Date"), m_EndDate);
    grid.AddRow(QStringLiteral("Interval"), m_Interval);
    grid.AddRow(QStringLiteral("Time Unit"), m_TimeUnit);

    BindEditor(m_StartDate, &Settings::StartDateTime, &Settings::SetStartDateTime, "StartDateTime",
               &Core::MaskedDatePicker::BindDateTime,
               &Core::MaskedDatePicker::RefreshDateTimeFromSource);
    BindEditor(m_EndDate, &Settings::EndDateTime, &Settings::SetEndDateTime, "EndDateTime",
               &Core::MaskedDatePicker::BindDateTime,
               &Core::MaskedDatePicker::RefreshDateTimeFromSource);
    BindEditor(m_StartTime, &Settings::StartTime, &Settings::SetStartTime, "StartTime",
               &Core::MaskedTimePicker::BindSelectedTime,
               &Core::MaskedTimePicker::RefreshSelectedTimeFromSource);
    BindEditor(m_Interval, &Settings::Interval, &Settings::SetInterval, "Interval",
               &Core::PositiveIntegerTextBox::BindNumber,
               &Core::PositiveIntegerTextBox::RefreshNumberFromSource);
    new ChoiceDropdownBinding(m_TimeUnit, FromSettings().Then(
                                              [](Settings *settings) -> EnumChoiceFacetBase * {
                                                  return settings->TimeUnitChoice();
                                              },
                                              {}));

    // Locked: the pickers and the dropdown lock themselves, the time and interval boxes are
    // disabled.
    const auto isLocked = [] {
        return FromSettings().Then(&Settings::IsLocked,
                                   ChangeWatch::Named(QStringLiteral("IsLocked")));
    };
    Bind(m_StartDate, isLocked(), [this](bool locked) { m_StartDate->SetIsLocked(locked); });
    Bind(m_EndDate, isLocked(), [this](bool locked) { m_EndDate->SetIsLocked(locked); });
    Bind(m_TimeUnit, isLocked(), [this](bool locked) { m_TimeUnit->SetIsLocked(locked); });
    Bind(m_StartTime, isLocked(), [this](bool locked) { m_StartTime->setEnabled(!locked); });
    Bind(m_Interval, isLocked(), [this](bool locked) { m_Interval->setEnabled(!locked); });
}

} // namespace Qv::Controls::SwissEph::Views
