#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QFrame;
class QLineEdit;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

class CalendarView;

// A date field: a text box for the date, a 32 px drop-down button at its right and a pop-up
// calendar (in its picker look). The frame lights up under the pointer, darkens while the button
// is pressed, takes the accent at 1.5 px while the text box has the focus and the error stroke
// for text that is no date; each change eases over 100 ms. The chevron turns to point up while
// the calendar is open (150 ms); a disabled picker's button is drawn at 70 %. The style class
// `regularCalendarDatePicker` fixes its height at the data-entry height.
class CalendarDatePicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ButtonWidth = 32;
    static constexpr double ChevronOpenAngle = 180;

    explicit CalendarDatePicker(QWidget *parent = nullptr);

    QDate Date() const { return m_Date; }
    void SetDate(QDate date);

    QLineEdit *TextBox() const { return m_TextBox; }
    CalendarView *Calendar() const { return m_Calendar; }
    QRect ButtonRect() const;

    void OpenDropDown();
    void CloseDropDown();
    bool IsDropDownOpen() const;
    // Whether the text is no date.
    bool HasError() const { return m_Error; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DateChanged(QDate date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ReadText();
    void SetError(bool error);

    QLineEdit *m_TextBox;
    QFrame *m_Popup;
    CalendarView *m_Calendar;
    QDate m_Date;
    bool m_ButtonPressed = false;
    bool m_Error = false;
};

} // namespace Qv::Controls::Core
