#include "MaskedTimePicker.h"

#include "Internal/ExactDateTimeText.h"
#include "MaskedTimeTextBox.h"
#include "TimePickerPresenter.h"

#include <Qv.Platform/DateTime.h>

#include <QTime>

namespace Qv::Controls::Core {

using Internal::ExactDateTimeText;
using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;

MaskedTimePicker::MaskedTimePicker(QWidget *parent)
    : MaskedPickerBase(new MaskedTimeTextBox, new TimePickerPresenter, parent)
    , m_Presenter(static_cast<TimePickerPresenter *>(PopupContent()))
    , m_ClockIdentifier(TimePickerPresenter::TwentyFourHourClock)
{
    connect(m_Presenter, &TimePickerPresenter::Confirmed, this, [this] {
        SetSelectedTime(m_Presenter->Time());
        ClosePopup();
        TextBox()->setFocus(Qt::PopupFocusReason);
    });
    connect(m_Presenter, &TimePickerPresenter::Dismissed, this, [this] {
        ClosePopup();
        TextBox()->setFocus(Qt::PopupFocusReason);
    });
    m_Presenter->SetClockIdentifier(m_ClockIdentifier);
    ShowValue();
}

void MaskedTimePicker::SetSelectedTime(Value value)
{
    if (value == m_SelectedTime)
        return;
    m_SelectedTime = value;
    ShowValue();
    emit SelectedTimeChanged(m_SelectedTime);
    m_Source.Push(m_SelectedTime);
}

void MaskedTimePicker::SetClockIdentifier(const QString &clockIdentifier)
{
    m_ClockIdentifier = clockIdentifier;
}

void MaskedTimePicker::BindSelectedTime(Source::Reader read, Source::Writer write)
{
    m_Source.Bind(std::move(read), std::move(write));
    RefreshSelectedTimeFromSource();
}

void MaskedTimePicker::RefreshSelectedTimeFromSource()
{
    m_Source.Pull([this](const Value &value) { SetSelectedTime(value); });
}

void MaskedTimePicker::ShowValue()
{
    if (IsUpdating())
        return;
    ShowText(m_SelectedTime ? ExactDateTimeText::FormatTime(*m_SelectedTime) : QString());
}

void MaskedTimePicker::CommitDigits(const QString &text)
{
    const auto parsed = ExactDateTimeText::ParseTime(text);
    // The value as shown (whole seconds of the day): committing that text unchanged must not
    // trim a value that carries fractions of a second.
    const auto shown
        = m_SelectedTime
              ? ExactDateTimeText::ParseTime(ExactDateTimeText::FormatTime(*m_SelectedTime))
              : std::nullopt;
    if (parsed && parsed != m_SelectedTime && parsed != shown)
        SetSelectedTime(parsed);
    else
        ShowValue();
}

void MaskedTimePicker::CommitEmpty()
{
    SetSelectedTime(std::nullopt);
    ShowValue();
    // A source that cannot hold none puts its own value back.
    m_Source.WriteAndReadBack(m_SelectedTime,
                              [this](const Value &value) { SetSelectedTime(value); });
}

bool MaskedTimePicker::PreparePopup()
{
    m_Presenter->SetClockIdentifier(m_ClockIdentifier);
    const QTime now = QTime::currentTime();
    m_Presenter->SetTime(m_SelectedTime ? *m_SelectedTime
                                        : TimeSpan(std::int64_t(now.msecsSinceStartOfDay())
                                                   * DateTime::TicksPerMillisecond));
    return true;
}

} // namespace Qv::Controls::Core
