#pragma once

#include "MaskedPickerBase.h"

#include <Qv.Platform.Widgets/ValueSource.h>
#include <Qv.Platform/TimeSpan.h>

#include <optional>

namespace Qv::Controls::Core {

class TimePickerPresenter;

// The time field of the study settings: a segment box "hh:mm:ss" over a pop-up presenter of
// hours, minutes and seconds. Committing text that shows the current value unchanged keeps the
// value, fractions of a second included.
class MaskedTimePicker final : public MaskedPickerBase
{
    Q_OBJECT

public:
    using Value = std::optional<Qv::Platform::TimeSpan>;
    using Source = Qv::Platform::Widgets::ValueSource<Value>;

    explicit MaskedTimePicker(QWidget *parent = nullptr);

    Value SelectedTime() const { return m_SelectedTime; }
    // A change shows the new value and goes to the bound source.
    void SetSelectedTime(Value value);
    // Handed to the presenter when the pop-up opens: "24HourClock" (the default) or
    // "12HourClock".
    QString ClockIdentifier() const { return m_ClockIdentifier; }
    void SetClockIdentifier(const QString &clockIdentifier);

    // Binds SelectedTime two-way: the source's value is shown now, each change is written to it.
    void BindSelectedTime(Source::Reader read, Source::Writer write);
    void RefreshSelectedTimeFromSource();

    TimePickerPresenter *Presenter() const { return m_Presenter; }

signals:
    void SelectedTimeChanged(Qv::Controls::Core::MaskedTimePicker::Value value);

protected:
    void CommitDigits(const QString &text) override;
    void CommitEmpty() override;
    bool PreparePopup() override;
    void ShowValue() override;

private:
    TimePickerPresenter *m_Presenter;
    Value m_SelectedTime;
    QString m_ClockIdentifier;
    Source m_Source;
};

} // namespace Qv::Controls::Core
