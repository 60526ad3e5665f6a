#pragma once

#include "MaskedPickerBase.h"

#include <Qv.Platform.Widgets/ValueSource.h>
#include <Qv.Platform/DateTime.h>

#include <optional>

namespace Qv::Controls::Core {

class CalendarView;

// The date field of the study settings: a segment box in the culture's date order over a pop-up
// calendar. The value is written and read in exactly the short date pattern (invariant
// culture); a day chosen in the calendar (a click, or Enter) becomes the value at once.
class MaskedDatePicker final : public MaskedPickerBase
{
    Q_OBJECT

public:
    using Value = std::optional<Qv::Platform::DateTime>;
    using Source = Qv::Platform::Widgets::ValueSource<Value>;

    explicit MaskedDatePicker(QWidget *parent = nullptr);

    Value DateTime() const { return m_DateTime; }
    // A change shows the new value and goes to the bound source.
    void SetDateTime(Value value);
    // The pattern of the text ("MM/dd/yyyy", "dd/MM/yyyy" or "yyyy/MM/dd"); empty: the culture's.
    QString ShortDateFormat() const { return m_ShortDateFormat; }
    void SetShortDateFormat(const QString &pattern);

    // Binds DateTime two-way: the source's value is shown now, each change is written to it.
    void BindDateTime(Source::Reader read, Source::Writer write);
    // Shows the bound source's value again (when the source announces a change).
    void RefreshDateTimeFromSource();

    CalendarView *Calendar() const { return m_Calendar; }

signals:
    void DateTimeChanged(Qv::Controls::Core::MaskedDatePicker::Value value);

protected:
    void CommitDigits(const QString &text) override;
    void CommitEmpty() override;
    bool PreparePopup() override;
    void ShowValue() override;

private:
    QString Pattern() const;
    void SyncCalendar();

    CalendarView *m_Calendar;
    Value m_DateTime;
    QString m_ShortDateFormat;
    Source m_Source;
    bool m_CalendarSync = false;
};

} // namespace Qv::Controls::Core
