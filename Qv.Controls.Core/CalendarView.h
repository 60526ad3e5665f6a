#pragma once

#include <Qv.Controls.Core/Styles/CalendarDatePickerStyles.h>

#include <QDate>
#include <QWidget>

namespace Qv::Controls::Core {

// A calendar with three views: the days of a month, the months of a year and the years of a
// decade. A header shows what is displayed; clicking it zooms out (month → year → decade), and
// its up and down buttons move to the previous and next month, year or decade. Clicking a day
// selects it; clicking a month or a year zooms in on it. The keyboard moves a cursor cell
// (arrows, Page Up/Down, Home/End), Enter or Space chooses it, Ctrl+Up and Ctrl+Down zoom. It
// shows the global calendar look, or the look of a date picker's pop-up (cells on a ruled
// ground, larger in number than in size).
class CalendarView : public QWidget
{
    Q_OBJECT

public:
    enum class DisplayMode { Month, Year, Decade };
    using Look = Styles::CalendarDatePickerStyles::CalendarLook;

    static constexpr int HeaderHeight = 32;
    static constexpr int DayTitleHeight = 32;
    static constexpr int DaysPerWeek = 7;
    static constexpr int WeekRows = 6;
    static constexpr int ZoomRows = 3;
    static constexpr int ZoomColumns = 4;
    // Cells are at least this big in a picker's pop-up (plus their 1 px margin on each side);
    // elsewhere they take the platform's larger size.
    static constexpr int PickerCellSize = 28;
    static constexpr int GlobalCellSize = 38;
    static constexpr int CellMargin = 1;
    static constexpr int PickerMinWidth = 210;

    explicit CalendarView(QWidget *parent = nullptr);

    // The chosen date; a null date when none is chosen.
    QDate SelectedDate() const { return m_SelectedDate; }
    void SetSelectedDate(QDate date);
    // A date inside the month (year, decade) on show.
    QDate DisplayDate() const { return m_DisplayDate; }
    void SetDisplayDate(QDate date);
    DisplayMode Mode() const { return m_Mode; }
    void SetMode(DisplayMode mode);
    Look CalendarLook() const { return m_Look; }
    void SetLook(Look look);
    // The day marked as today; the system's date unless set (tests fix it).
    QDate Today() const;
    void SetToday(QDate today);
    // The cell the keyboard stands on.
    QDate CursorDate() const { return m_Cursor; }

    // What the header reads: "March 2024", "2024" or "2020–2029".
    QString HeaderText() const;
    // Where things stand, for hit tests and tests.
    QRect HeaderButtonRect() const;
    QRect PreviousButtonRect() const;
    QRect NextButtonRect() const;
    // The cell of the date in the view on show (its outer bounds, margin included); an empty
    // rectangle when the date is not on show.
    QRect CellRect(QDate date) const;
    // The dates of the cells on show, in reading order: 42 days, or 12 months or years.
    QList<QDate> CellDates() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The selection changed, by the user or through SetSelectedDate.
    void SelectedDateChanged(QDate date);
    // The user chose a day (a click, Enter or Space), even the one already selected.
    void DateActivated(QDate date);
    void DisplayDateChanged(QDate date);
    void ModeChanged(Qv::Controls::Core::CalendarView::DisplayMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Part { None, Header, Previous, Next, Cell };
    struct Target
    {
        Part Kind = Part::None;
        int Cell = -1;
        bool operator==(const Target &) const = default;
    };

    QRectF ContentRect() const;
    QRectF CellArea() const;
    int Columns() const;
    int Rows() const;
    QDate FirstCellDate() const;
    int CellIndex(QDate date) const;
    Target HitTest(const QPoint &pos) const;
    bool IsInactive(QDate date) const;
    bool IsSelectedCell(QDate date) const;
    QString CellText(QDate date) const;

    void Step(int direction);
    void Activate(QDate date);
    void MoveCursor(QDate date);
    void SetHover(Target target);

    void PaintSurface(QPainter &painter) const;
    void PaintHeader(QPainter &painter) const;
    void PaintDayTitles(QPainter &painter) const;
    void PaintCells(QPainter &painter) const;

    QDate m_SelectedDate;
    QDate m_DisplayDate;
    QDate m_Cursor;
    QDate m_Today;
    DisplayMode m_Mode = DisplayMode::Month;
    Look m_Look = Look::Global;
    Target m_Hover;
    Target m_Pressed;
    bool m_CursorVisible = false;
};

} // namespace Qv::Controls::Core
