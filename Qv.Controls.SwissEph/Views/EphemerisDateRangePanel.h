#pragma once

#include <QWidget>

namespace Qv::Controls::Core {
class Dropdown;
class MaskedDatePicker;
class MaskedTimePicker;
class PositiveIntegerTextBox;
} // namespace Qv::Controls::Core

namespace Qv::Controls::SwissEph::Views {

// The span and step of a study: start date, start time, end date, interval and time unit, bound
// to the study view model of the inherited data context.
class EphemerisDateRangePanel final : public QWidget
{
    Q_OBJECT

public:
    explicit EphemerisDateRangePanel(QWidget *parent = nullptr);

    Core::MaskedDatePicker *StartDatePicker() const { return m_StartDate; }
    Core::MaskedTimePicker *StartTimePicker() const { return m_StartTime; }
    Core::MaskedDatePicker *EndDatePicker() const { return m_EndDate; }
    Core::PositiveIntegerTextBox *IntervalNumericTextBox() const { return m_Interval; }
    Core::Dropdown *TimeUnitDropdown() const { return m_TimeUnit; }

private:
    Core::MaskedDatePicker *m_StartDate;
    Core::MaskedTimePicker *m_StartTime;
    Core::MaskedDatePicker *m_EndDate;
    Core::PositiveIntegerTextBox *m_Interval;
    Core::Dropdown *m_TimeUnit;
};

} // namespace Qv::Controls::SwissEph::Views
