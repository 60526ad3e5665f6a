#include "MaskedDatePicker.h"

#include "CalendarView.h"
#include "Internal/ExactDateTimeText.h"
#include "MaskedDateTextBox.h"

#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.PresentationServices/Localization.h>

#include <QFrame>

namespace Qv::Controls::Core {

using Internal::ExactDateTimeText;
using Qv::PresentationServices::Localization;

namespace {

QDate ToQDate(const Qv::Platform::DateTime &value)
{
    return {value.Year(), value.Month(), value.Day()};
}

CalendarView *MakeCalendar()
{
    auto *calendar = new CalendarView;
    calendar->setObjectName(QStringLiteral("PART_Calendar"));
    calendar->SetLook(CalendarView::Look::InPicker);
    Qv::Platform::Widgets::StyleClasses::Add(calendar,
                                             QStringLiteral("qvMaskedDatePickerCalendar"));
    return calendar;
}

} // namespace

MaskedDatePicker::MaskedDatePicker(QWidget *parent)
    : MaskedPickerBase(new MaskedDateTextBox, MakeCalendar(), parent)
    , m_Calendar(static_cast<CalendarView *>(PopupContent()))
    , m_ShortDateFormat(Localization::ShortDateFormat())
{
    // A day chosen by a click or Enter is the value; the arrow keys only move the cursor.
    connect(m_Calendar, &CalendarView::DateActivated, this, [this](QDate date) {
        if (m_CalendarSync || !date.isValid())
            return;
        SetDateTime(Qv::Platform::DateTime(date.year(), date.month(), date.day()));
        ClosePopup();
        TextBox()->setFocus(Qt::PopupFocusReason);
    });
    ShowValue();
}

void MaskedDatePicker::SetDateTime(Value value)
{
    if (value == m_DateTime)
        return;
    m_DateTime = value;
    ShowValue();
    emit DateTimeChanged(m_DateTime);
    m_Source.Push(m_DateTime);
}

void MaskedDatePicker::SetShortDateFormat(const QString &pattern)
{
    m_ShortDateFormat = pattern;
    ShowValue();
}

QString MaskedDatePicker::Pattern() const
{
    return m_ShortDateFormat.isEmpty() ? Localization::ShortDateFormat() : m_ShortDateFormat;
}

void MaskedDatePicker::BindDateTime(Source::Reader read, Source::Writer write)
{
    m_Source.Bind(std::move(read), std::move(write));
    RefreshDateTimeFromSource();
}

void MaskedDatePicker::RefreshDateTimeFromSource()
{
    m_Source.Pull([this](const Value &value) { SetDateTime(value); });
}

void MaskedDatePicker::ShowValue()
{
    if (IsUpdating())
        return;
    ShowText(m_DateTime ? ExactDateTimeText::FormatDate(*m_DateTime, Pattern()) : QString());
    // The open calendar is left alone.
    if (!IsDropDownOpen())
        SyncCalendar();
}

void MaskedDatePicker::SyncCalendar()
{
    m_CalendarSync = true;
    m_Calendar->SetSelectedDate(m_DateTime ? ToQDate(*m_DateTime) : QDate());
    if (m_DateTime)
        m_Calendar->SetDisplayDate(ToQDate(*m_DateTime));
    m_CalendarSync = false;
}

void MaskedDatePicker::CommitDigits(const QString &text)
{
    const auto parsed = ExactDateTimeText::ParseDate(text, Pattern());
    if (parsed && parsed != m_DateTime)
        SetDateTime(parsed);
    else
        ShowValue();
}

void MaskedDatePicker::CommitEmpty()
{
    SetDateTime(std::nullopt);
    ShowValue();
    // A source that cannot hold none puts its own value back.
    m_Source.WriteAndReadBack(m_DateTime, [this](const Value &value) { SetDateTime(value); });
}

bool MaskedDatePicker::PreparePopup()
{
    m_CalendarSync = true;
    m_Calendar->SetMode(CalendarView::DisplayMode::Month);
    m_Calendar->SetSelectedDate(m_DateTime ? ToQDate(*m_DateTime) : QDate());
    m_Calendar->SetDisplayDate(m_DateTime ? ToQDate(*m_DateTime) : QDate::currentDate());
    m_CalendarSync = false;
    return true;
}

} // namespace Qv::Controls::Core
