/*
 * Joins a text box and a pop-up calendar around one date. Typed text comes in through ReadText and
 * a picked day through DateActivated; both end in SetDate, which rewrites the text, clears the
 * error and, for a new date, updates the calendar and emits DateChanged. The open state is kept as
 * a widget state: OpenDropDown sets it and the event filter clears it when the pop-up hides. The
 * picker paints the frame and the chevron itself, so changes of state that show there ask for an
 * update.
 */
#include "CalendarDatePicker.h"

#include "CalendarView.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/ButtonStyles.h>
#include <Qv.Controls.Core/Styles/CalendarDatePickerStyles.h>
#include <Qv.Controls.Core/Styles/FieldFramePainter.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Qv::Controls::Core {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::WidgetStates;
using Styles::CalendarDatePickerStyles;
using Styles::FieldFramePainter;
using Styles::Transition;
using Styles::VisualTransitions;

namespace {

constexpr QSizeF ChevronSize{12.5, 6.25};
// The text starts 8 px in (the frame and its padding, with the text box's own 2 px).
constexpr int TextLeft = 6;

// The culture's short date with the full year, so that a date reads back as itself.
QString DateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Only a two-digit year is widened: dd/MM/yy becomes dd/MM/yyyy. Without the test, yyyy would
    // be replaced twice over and become eight letters.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace

CalendarDatePicker::CalendarDatePicker(QWidget *parent)
    : QWidget(parent)
    , m_TextBox(new QLineEdit(this))
    , m_Popup(new QFrame(this, Qt::Popup))
    , m_Calendar(new CalendarView(m_Popup))
{
    // Hover makes Qt repaint the picker when the pointer enters or leaves, which paintEvent needs
    // for underMouse().
    setAttribute(Qt::WA_Hover);
    setFocusProxy(m_TextBox);
    setFocusPolicy(Qt::StrongFocus);
    m_TextBox->setFrame(false);
    // The frame is the picker's; the text box shows through to it.
    m_TextBox->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    m_TextBox->installEventFilter(this);
    connect(m_TextBox, &QLineEdit::editingFinished, this, &CalendarDatePicker::ReadText);
    // textEdited comes from the user's typing and not from setText. The error goes at the first
    // keystroke, and the text is judged again when editing finishes.
    connect(m_TextBox, &QLineEdit::textEdited, this, [this] { SetError(false); });
    WidgetStates::TrackFocusWithin(this);

    auto *layout = new QVBoxLayout(m_Popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_Calendar);
    m_Calendar->SetLook(CalendarView::Look::InPicker);
    m_Popup->installEventFilter(this);
    // DateActivated also comes for the day that is already selected, so picking it again still
    // closes the pop-up.
    connect(m_Calendar, &CalendarView::DateActivated, this, [this](QDate date) {
        SetDate(date);
        CloseDropDown();
    });
}

void CalendarDatePicker::SetDate(QDate date)
{
    // The text is written before the test for a change. If the user typed nonsense over a date and
    // the same date is set again, the text is put right although no DateChanged follows. An
    // invalid date empties the box.
    m_TextBox->setText(date.isValid() ? QLocale().toString(date, DateFormat()) : QString());
    SetError(false);
    if (date == m_Date)
        return;
    // The date is stored before anyone is told, so handlers of the signals already read the new
    // one from Date().
    m_Date = date;
    m_Calendar->SetSelectedDate(date);
    emit DateChanged(date);
}

QRect CalendarDatePicker::ButtonRect() const
{
    return QRect(width() - ButtonWidth, 0, ButtonWidth, height());
}

void CalendarDatePicker::OpenDropDown()
{
    if (IsDropDownOpen())
        return;
    // The page is set before the mode because SetMode puts the calendar's cursor on the display
    // date. The mode is reset as the calendar may have been left zoomed out.
    m_Calendar->SetDisplayDate(m_Date.isValid() ? m_Date : m_Calendar->Today());
    m_Calendar->SetMode(CalendarView::DisplayMode::Month);
    m_Popup->adjustSize();
    m_Popup->move(mapToGlobal(QPoint(0, height())));
    m_Popup->show();
    // This focus reason keeps the calendar's keyboard cursor hidden until a key moves it.
    m_Calendar->setFocus(Qt::PopupFocusReason);
    WidgetStates::Set(this, WidgetStates::DropDownOpen, true);
}

// Only hides the pop-up; the event filter then clears the open state, as it does for every other
// way of closing.
void CalendarDatePicker::CloseDropDown()
{
    m_Popup->hide();
}

bool CalendarDatePicker::IsDropDownOpen() const
{
    return WidgetStates::Get(this, WidgetStates::DropDownOpen);
}

QSize CalendarDatePicker::sizeHint() const
{
    const int height = int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight);
    // Ten characters of sample text, 6 px on both sides, the 32 px button and 8 px to spare: the
    // text's width plus 52.
    return {m_TextBox->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 2 * TextLeft
                + ButtonWidth + 8,
            height};
}

QSize CalendarDatePicker::minimumSizeHint() const
{
    return {ButtonWidth + 2 * TextLeft, sizeHint().height()};
}

void CalendarDatePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FieldFramePainter::State state;
    state.Disabled = !isEnabled();
    state.PointerOver = !state.Disabled && underMouse();
    state.Pressed = !state.Disabled && m_ButtonPressed;
    state.Focus
        = WidgetStates::Get(this, WidgetStates::FocusWithin) || WidgetStates::ShowsFocus(this);
    state.Error = m_Error;
    FieldFramePainter::Paint(&painter, rect(), this, CalendarDatePickerStyles::PickerField(),
                             state);

    // The angle aims at 180 while open and at 0 while closed.
    const double angle = VisualTransitions::Of(this).Number(
        QStringLiteral("chevron"), IsDropDownOpen() ? ChevronOpenAngle : 0.0,
        Transition{CalendarDatePickerStyles::ChevronTurnMs, QEasingCurve::Linear});
    QRectF box(QPointF(0, 0), ChevronSize);
    box.moveCenter(QRectF(ButtonRect()).center());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(CalendarDatePickerStyles::ChevronOpacity
                       * (state.Disabled ? CalendarDatePickerStyles::DisabledButtonOpacity : 1.0));
    // Moving the origin to the chevron's centre and back makes it turn on the spot instead of
    // around the picker's corner.
    painter.translate(box.center());
    painter.rotate(angle);
    painter.translate(-box.center());
    PathIconEngine::DrawPath(&painter, Styles::ButtonStyles::DropDownChevron(), box, 0,
                             VisualTransitions::ResolveColor(Keys::TextFillColorPrimary));
}

void CalendarDatePicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // One pixel is left free above and below for the frame. In a picker 150 px wide the text box
    // gets 150 - 6 - 32 = 112 px.
    m_TextBox->setGeometry(TextLeft, 1, width() - TextLeft - ButtonWidth, height() - 2);
}

void CalendarDatePicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !ButtonRect().contains(event->position().toPoint()))
        return QWidget::mousePressEvent(event);
    m_ButtonPressed = true;
    update();
}

void CalendarDatePicker::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only if it began on the button; releasing outside the button cancels it.
    if (!m_ButtonPressed)
        return QWidget::mouseReleaseEvent(event);
    m_ButtonPressed = false;
    update();
    if (ButtonRect().contains(event->position().toPoint()))
        IsDropDownOpen() ? CloseDropDown() : OpenDropDown();
}

bool CalendarDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    // A Qt::Popup also closes by itself, for instance on a click outside it. Its Hide event is the
    // one place where all closings meet, so the state is reset here.
    if (watched == m_Popup && event->type() == QEvent::Hide) {
        WidgetStates::Set(this, WidgetStates::DropDownOpen, false);
        update();
    }
    // The text box's focus changes the frame, which the picker draws.
    if (watched == m_TextBox
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void CalendarDatePicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

// Empty text is a valid entry and clears the date. Text that does not parse, such as 31 February,
// sets the error but keeps both the text and the last good date, so Date() still returns the
// earlier value.
void CalendarDatePicker::ReadText()
{
    const QString text = m_TextBox->text().trimmed();
    if (text.isEmpty()) {
        SetDate(QDate());
        return;
    }
    const QDate date = QLocale().toDate(text, DateFormat());
    if (!date.isValid()) {
        SetError(true);
        return;
    }
    SetDate(date);
}

void CalendarDatePicker::SetError(bool error)
{
    if (m_Error == error)
        return;
    m_Error = error;
    // The flag and the widget state change together, so HasError() and whatever reads the state
    // agree.
    WidgetStates::Set(this, WidgetStates::Error, error);
    update();
}

} // namespace Qv::Controls::Core
