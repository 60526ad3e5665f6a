/*
 * Shows a calendar page at one of three zoom levels and turns mouse, wheel and key input into a
 * chosen date. The display date decides the page, the cursor is the keyboard's place on it, and
 * the selected date is the choice. CellDates lists the page's cells, and their indexes link
 * painting, hit testing and hover. Input ends in Step, which turns the page, in SetMode, which
 * zooms, or in Activate, which goes one level in until, in the month view, it selects the day and
 * emits DateActivated.
 */
#include "CalendarView.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/RoundedFrame.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Core {

using Styles::CalendarDatePickerStyles;
using Styles::RoundedFrame;
using Styles::Transition;
using Styles::VisualTransitions;
namespace Keys = ResourceDictionaries::ThemeKeys;

namespace {

constexpr int YearsPerDecade = 10;
// The header row is split 5 : 1 : 1, seven parts in all, so the two arrows stand above the last
// two day columns. With 280 px inside the border the header text gets 200 px and each arrow 40 px.
constexpr int HeaderColumnWeight = 5;
constexpr int NavigationColumnWeight = 1;
constexpr int HeaderTotalWeight = HeaderColumnWeight + 2 * NavigationColumnWeight;
constexpr double HeaderTextPadding = 12;
constexpr double ButtonInset = 2;
constexpr double CellCornerRadius = 3;
constexpr double ChevronWidth = 18;
constexpr double ChevronHeight = 9;
constexpr double ChevronStroke = 1.5;

QColor ThemeColor(const QString &key)
{
    return VisualTransitions::ResolveColor(key);
}

// A date with its day kept where the target month has it, else the month's last day.
QDate ClampedDate(int year, int month, int day)
{
    // The first of the month is tested before its length is asked for, since year 0 has no valid
    // dates. Day 31 in February 2024 becomes min(31, 29) = 29.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

int DecadeStart(int year)
{
    // Rounding down instead of cutting off keeps years before 1 in the right decade: 2024 gives
    // 2020 and -5 gives -10, where plain integer division would give 0.
    return int(std::floor(year / double(YearsPerDecade))) * YearsPerDecade;
}

} // namespace

CalendarView::CalendarView(QWidget *parent)
    : QWidget(parent)
    , m_DisplayDate(QDate::currentDate())
    , m_Cursor(m_DisplayDate)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and cells would not light up
    // under the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CalendarView::SetSelectedDate(QDate date)
{
    if (date == m_SelectedDate)
        return;
    m_SelectedDate = date;
    // Clearing the selection leaves the cursor where it was, so the keyboard still has a valid
    // date to start from. The page is not turned here; that is SetDisplayDate's work.
    if (date.isValid())
        m_Cursor = date;
    update();
    emit SelectedDateChanged(date);
}

void CalendarView::SetDisplayDate(QDate date)
{
    if (!date.isValid() || date == m_DisplayDate)
        return;
    m_DisplayDate = date;
    // CellIndex looks at the page of the new display date, which is why that is stored first. A
    // cursor that is still on the page stays, and any other moves to the new date.
    if (CellIndex(m_Cursor) < 0)
        m_Cursor = date;
    // The hover holds a cell index, which would stand for another date on the new page.
    m_Hover = {};
    update();
    emit DisplayDateChanged(date);
}

void CalendarView::SetMode(DisplayMode mode)
{
    if (mode == m_Mode)
        return;
    m_Mode = mode;
    // The cursor starts each view at the display date, so callers that zoom in set the display
    // date first. Hover and press are dropped because their indexes belong to the old grid.
    m_Cursor = m_DisplayDate;
    m_Hover = {};
    m_Pressed = {};
    update();
    emit ModeChanged(mode);
}

void CalendarView::SetLook(Look look)
{
    if (look == m_Look)
        return;
    m_Look = look;
    // The preferred size depends on the look, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QDate CalendarView::Today() const
{
    // A date given to SetToday takes precedence. Otherwise the clock is read at each call, so the
    // mark moves on after midnight with the next repaint.
    return m_Today.isValid() ? m_Today : QDate::currentDate();
}

void CalendarView::SetToday(QDate today)
{
    m_Today = today;
    update();
}

QString CalendarView::HeaderText() const
{
    const QLocale locale;
    switch (m_Mode) {
    case DisplayMode::Month:
        return QStringLiteral("%1 %2").arg(
            locale.standaloneMonthName(m_DisplayDate.month(), QLocale::LongFormat),
            QString::number(m_DisplayDate.year()));
    case DisplayMode::Year:
        return QString::number(m_DisplayDate.year());
    case DisplayMode::Decade: {
        // For 2024 the decade starts at 2020 and the text runs from 2020 to 2020 + 10 - 1 = 2029.
        const int start = DecadeStart(m_DisplayDate.year());
        return QStringLiteral("%1\u2013%2").arg(start).arg(start + YearsPerDecade - 1);
    }
    }
    return {};
}

QRectF CalendarView::ContentRect() const
{
    // Leaves out the 1 px border that PaintSurface draws; header and cells are both measured from
    // this rectangle.
    return QRectF(rect()).adjusted(1, 1, -1, -1);
}

QRect CalendarView::HeaderButtonRect() const
{
    const QRectF content = ContentRect();
    const double width = content.width() * HeaderColumnWeight / HeaderTotalWeight;
    return QRectF(content.left(), content.top(), width, HeaderHeight).toAlignedRect();
}

QRect CalendarView::PreviousButtonRect() const
{
    const QRectF content = ContentRect();
    const double column = content.width() * NavigationColumnWeight / HeaderTotalWeight;
    return QRectF(content.right() - 2 * column, content.top(), column, HeaderHeight)
        .toAlignedRect();
}

QRect CalendarView::NextButtonRect() const
{
    const QRectF content = ContentRect();
    const double column = content.width() * NavigationColumnWeight / HeaderTotalWeight;
    return QRectF(content.right() - column, content.top(), column, HeaderHeight).toAlignedRect();
}

QRectF CalendarView::CellArea() const
{
    QRectF area = ContentRect();
    // Only the month view has a row of day titles, so the zoomed-out grids start higher and have
    // more room.
    area.setTop(area.top() + HeaderHeight + (m_Mode == DisplayMode::Month ? DayTitleHeight : 0));
    return area;
}

int CalendarView::Columns() const
{
    return m_Mode == DisplayMode::Month ? DaysPerWeek : ZoomColumns;
}

int CalendarView::Rows() const
{
    return m_Mode == DisplayMode::Month ? WeekRows : ZoomRows;
}

QDate CalendarView::FirstCellDate() const
{
    switch (m_Mode) {
    case DisplayMode::Month: {
        const QDate first(m_DisplayDate.year(), m_DisplayDate.month(), 1);
        const int firstDay = int(QLocale().firstDayOfWeek());
        // Counts the days shown from the month before. If weeks start on Monday (1), September
        // 2024, whose first is a Sunday (7), gives (7 - 1 + 7) % 7 = 6, and the page starts on 26
        // August. Adding a week keeps the value from going negative when the week starts on
        // Sunday.
        const int offset = (first.dayOfWeek() - firstDay + DaysPerWeek) % DaysPerWeek;
        return first.addDays(-offset);
    }
    case DisplayMode::Year:
        return QDate(m_DisplayDate.year(), 1, 1);
    case DisplayMode::Decade:
        // The decade's years with the last year before it and the first after it.
        return QDate(DecadeStart(m_DisplayDate.year()) - 1, 1, 1);
    }
    return {};
}

QList<QDate> CalendarView::CellDates() const
{
    QList<QDate> dates;
    const QDate first = FirstCellDate();
    const int count = Rows() * Columns();
    for (int i = 0; i < count; ++i) {
        switch (m_Mode) {
        case DisplayMode::Month:
            dates << first.addDays(i);
            break;
        case DisplayMode::Year:
            dates << QDate(first.year(), 1 + i, 1);
            break;
        case DisplayMode::Decade:
            // Each year is worked out from the number, not from the first cell, because QDate has
            // no year 0. For a display year of 5 the cells start at year -1 and the next one is
            // invalid. It stays in the list so that an index still means a place in the grid, and
            // users of the list must test for it.
            dates << QDate(DecadeStart(m_DisplayDate.year()) - 1 + i, 1, 1);
            break;
        }
    }
    return dates;
}

int CalendarView::CellIndex(QDate date) const
{
    if (!date.isValid())
        return -1;
    const QList<QDate> dates = CellDates();
    for (int i = 0; i < dates.size(); ++i) {
        const QDate &cell = dates[i];
        // A date matches its cell by day, month or year depending on the view: in the year view 17
        // May is found in the cell of 1 May. The result is -1 for an invalid date or one outside
        // the page.
        const bool same = m_Mode == DisplayMode::Month ? cell == date
                          : m_Mode == DisplayMode::Year
                              ? cell.year() == date.year() && cell.month() == date.month()
                              : cell.year() == date.year();
        if (same)
            return i;
    }
    return -1;
}

QRect CalendarView::CellRect(QDate date) const
{
    const int index = CellIndex(date);
    if (index < 0)
        return {};
    const QRectF area = CellArea();
    const double pitchX = area.width() / Columns();
    const double pitchY = area.height() / Rows();
    // Cells are numbered row by row: in the month view index 9 is row 1, column 2. The pitches may
    // be fractions, and each cell is widened to whole pixels.
    const int row = index / Columns();
    const int column = index % Columns();
    return QRectF(area.left() + column * pitchX, area.top() + row * pitchY, pitchX, pitchY)
        .toAlignedRect();
}

bool CalendarView::IsInactive(QDate date) const
{
    switch (m_Mode) {
    case DisplayMode::Month:
        return date.month() != m_DisplayDate.month() || date.year() != m_DisplayDate.year();
    case DisplayMode::Year:
        return false;
    case DisplayMode::Decade:
        // With 2024 on display, 2019 and 2030 belong to other decades and count as inactive.
        return DecadeStart(date.year()) != DecadeStart(m_DisplayDate.year());
    }
    return false;
}

bool CalendarView::IsSelectedCell(QDate date) const
{
    switch (m_Mode) {
    case DisplayMode::Month:
        return m_SelectedDate.isValid() && date == m_SelectedDate;
    case DisplayMode::Year:
        // Zoomed out, the month (year) one came from stands marked.
        return date.year() == m_DisplayDate.year() && date.month() == m_DisplayDate.month();
    case DisplayMode::Decade:
        return date.year() == m_DisplayDate.year();
    }
    return false;
}

QString CalendarView::CellText(QDate date) const
{
    switch (m_Mode) {
    case DisplayMode::Month:
        return QString::number(date.day());
    case DisplayMode::Year:
        return QLocale().standaloneMonthName(date.month(), QLocale::ShortFormat);
    case DisplayMode::Decade:
        return QString::number(date.year());
    }
    return {};
}

CalendarView::Target CalendarView::HitTest(const QPoint &pos) const
{
    // The header parts are rounded outwards and can share a pixel column, so the order of the
    // tests decides. With 100 px inside the border the header ends and the previous arrow begins
    // within column 72, and the header gets it.
    if (HeaderButtonRect().contains(pos))
        return {Part::Header, -1};
    if (PreviousButtonRect().contains(pos))
        return {Part::Previous, -1};
    if (NextButtonRect().contains(pos))
        return {Part::Next, -1};
    const QRectF area = CellArea();
    if (!area.contains(pos))
        return {};
    // The area's right edge still counts as inside. In a grid 280 px wide with 7 columns, an
    // offset of 85 gives column 2, while 280 gives 7 and is clamped to 6.
    const int column
        = std::clamp(int((pos.x() - area.left()) * Columns() / area.width()), 0, Columns() - 1);
    const int row = std::clamp(int((pos.y() - area.top()) * Rows() / area.height()), 0, Rows() - 1);
    const int index = row * Columns() + column;
    // A place without a valid date counts as no target, so it can be neither lit nor pressed.
    if (!CellDates().value(index).isValid())
        return {};
    return {Part::Cell, index};
}

QSize CalendarView::sizeHint() const
{
    // The size is worked out for the month view whatever the mode, so zooming does not resize the
    // calendar. The 2 px added to both results are the border that ContentRect takes off.
    const int pitch = (m_Look == Look::InPicker ? PickerCellSize : GlobalCellSize) + 2 * CellMargin;
    const int width
        = std::max(DaysPerWeek * pitch, m_Look == Look::InPicker ? PickerMinWidth : 0) + 2;
    const int height = HeaderHeight + DayTitleHeight + WeekRows * pitch + 2;
    return {width, height};
}

QSize CalendarView::minimumSizeHint() const
{
    return sizeHint();
}

void CalendarView::Step(int direction)
{
    const int years = m_Mode == DisplayMode::Decade ? YearsPerDecade * direction
                      : m_Mode == DisplayMode::Year ? direction
                                                    : 0;
    const int months = m_Mode == DisplayMode::Month ? direction : 0;
    // One of the two steps is zero in each view. If the date library has no such date, nothing
    // moves.
    const QDate target = m_DisplayDate.addYears(years).addMonths(months);
    if (!target.isValid())
        return;
    // The cursor moves before the page does, so SetDisplayDate finds it on the new page and keeps
    // it. A cursor on 31 January 2024 goes to 29 February; left behind, it could fall off the page
    // and jump to the display date.
    m_Cursor = m_Cursor.addYears(years).addMonths(months);
    SetDisplayDate(target);
}

void CalendarView::Activate(QDate date)
{
    if (!date.isValid())
        return;
    switch (m_Mode) {
    case DisplayMode::Month:
        // A day of a neighbouring month turns the page first. The cursor is then set explicitly,
        // because SetSelectedDate leaves it alone when the day is already selected.
        if (IsInactive(date))
            SetDisplayDate(date);
        m_Cursor = date;
        SetSelectedDate(date);
        // Sent for every activation, unlike SelectedDateChanged, so that a listener can also react
        // to the same day being chosen again.
        emit DateActivated(date);
        break;
    case DisplayMode::Year:
        // The day on display is kept as far as the month allows: from 31 March, choosing April
        // shows 30 April. SetMode comes second since it takes the cursor from the display date.
        SetDisplayDate(ClampedDate(date.year(), date.month(), m_DisplayDate.day()));
        SetMode(DisplayMode::Month);
        break;
    case DisplayMode::Decade:
        SetDisplayDate(ClampedDate(date.year(), m_DisplayDate.month(), m_DisplayDate.day()));
        SetMode(DisplayMode::Year);
        break;
    }
    update();
}

void CalendarView::MoveCursor(QDate date)
{
    if (!date.isValid())
        return;
    m_Cursor = date;
    m_CursorVisible = true;
    // The page turns when the date is off the grid and also when it falls on a neighbour's cell.
    // On the September page, going right from the 30th reaches 1 October, which is visible there
    // but inactive, so October is shown.
    if (CellIndex(date) < 0 || (m_Mode != DisplayMode::Year && IsInactive(date)))
        SetDisplayDate(date);
    update();
}

void CalendarView::SetHover(Target target)
{
    // Moves within one cell repeat the same target and need no repaint.
    if (target == m_Hover)
        return;
    m_Hover = target;
    update();
}

void CalendarView::mouseMoveEvent(QMouseEvent *event)
{
    SetHover(HitTest(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void CalendarView::leaveEvent(QEvent *event)
{
    SetHover({});
    QWidget::leaveEvent(event);
}

void CalendarView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Using the mouse hides the keyboard cursor. The press only records its target; the action
    // waits for the release.
    m_CursorVisible = false;
    m_Pressed = HitTest(event->position().toPoint());
    update();
}

void CalendarView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The target is copied because SetMode, called below, clears m_Pressed.
    const Target pressed = m_Pressed;
    m_Pressed = {};
    update();
    // The release must be over the part that was pressed, so dragging off it cancels the click.
    if (pressed.Kind == Part::None || HitTest(event->position().toPoint()) != pressed)
        return;
    switch (pressed.Kind) {
    case Part::Header:
        // The decade view is the outermost level, and a click on its header changes nothing.
        if (m_Mode == DisplayMode::Month)
            SetMode(DisplayMode::Year);
        else if (m_Mode == DisplayMode::Year)
            SetMode(DisplayMode::Decade);
        break;
    case Part::Previous:
        Step(-1);
        break;
    case Part::Next:
        Step(1);
        break;
    case Part::Cell:
        Activate(CellDates().value(pressed.Cell));
        break;
    case Part::None:
        break;
    }
    // The page under the resting pointer may have changed and its hover been dropped, so the
    // target is looked up afresh.
    SetHover(HitTest(event->position().toPoint()));
}

void CalendarView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // Purely sideways scrolling is left to the base class. Otherwise each event turns one page,
    // whatever its size, and scrolling up goes back in time.
    if (delta == 0)
        return QWidget::wheelEvent(event);
    Step(delta > 0 ? -1 : 1);
    event->accept();
}

void CalendarView::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // The cursor is shown when focus came by keyboard. A click or the opening of a pop-up leaves
    // it hidden until a key is used.
    m_CursorVisible = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                      || reason == Qt::ShortcutFocusReason;
    QWidget::focusInEvent(event);
    update();
}

void CalendarView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CalendarView::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // The cursor's steps in each view: one cell, one row, one page.
    const auto by = [this](int cells) {
        switch (m_Mode) {
        case DisplayMode::Month:
            return m_Cursor.addDays(cells);
        case DisplayMode::Year:
            return m_Cursor.addMonths(cells);
        case DisplayMode::Decade:
            return m_Cursor.addYears(cells);
        }
        return m_Cursor;
    };
    // One row is as many cells as there are columns, so in the month view up and down move by a
    // week.
    const int row = Columns();
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCursor(by(-1));
        break;
    case Qt::Key_Right:
        MoveCursor(by(1));
        break;
    case Qt::Key_Up:
        if (control) {
            if (m_Mode != DisplayMode::Decade)
                SetMode(m_Mode == DisplayMode::Month ? DisplayMode::Year : DisplayMode::Decade);
        } else {
            MoveCursor(by(-row));
        }
        break;
    case Qt::Key_Down:
        if (control) {
            // Activate goes one level in. In the month view it would select the day instead, so
            // the shortcut does nothing there.
            if (m_Mode != DisplayMode::Month)
                Activate(m_Cursor);
        } else {
            MoveCursor(by(row));
        }
        break;
    case Qt::Key_PageUp:
        Step(-1);
        // Painting waits for the event loop, so setting the flag after Step is still in time.
        m_CursorVisible = true;
        break;
    case Qt::Key_PageDown:
        Step(1);
        m_CursorVisible = true;
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        QList<QDate> active = CellDates();
        // Leaves the cells that belong to the page itself: on the September page Home goes to the
        // 1st and End to the 30th, not to the neighbours' days.
        active.removeIf([this](const QDate &cell) { return !cell.isValid() || IsInactive(cell); });
        if (active.isEmpty())
            break;
        const QDate target = event->key() == Qt::Key_Home ? active.front() : active.back();
        const int month = m_Mode == DisplayMode::Year ? target.month() : m_Cursor.month();
        // Zoomed out, a cell stands for its first day, so the cursor's own day is carried over
        // and, in the decade view, its month too. From 29 February 2024, End in the decade view
        // gives 28 February 2029.
        MoveCursor(m_Mode == DisplayMode::Month
                       ? target
                       : ClampedDate(target.year(), month, m_Cursor.day()));
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Activate(m_Cursor);
        break;
    default:
        // Other keys return before the accept below, so they can reach the parent, such as the
        // pop-up that holds the calendar.
        return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void CalendarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The surface fills the whole background and therefore has to be painted before the rest.
    PaintSurface(painter);
    PaintHeader(painter);
    if (m_Mode == DisplayMode::Month)
        PaintDayTitles(painter);
    PaintCells(painter);
}

void CalendarView::PaintSurface(QPainter &painter) const
{
    const auto surface = CalendarDatePickerStyles::Surface(m_Look);
    const QRectF outer = rect();
    RoundedFrame::Paint(&painter, outer, CalendarDatePickerStyles::CornerRadius,
                        ThemeColor(surface.Background), ThemeColor(surface.Border), 1);
    if (surface.CellGround.isEmpty())
        return;
    // The ruled ground shows between the cells, clipped to the calendar's rounded inside.
    QPainterPath inside;
    const QRectF content = ContentRect();
    // The radius is 1 less than the outer one because this outline lies 1 px further in, which
    // keeps the border even around the corners.
    inside.addRoundedRect(content, CalendarDatePickerStyles::CornerRadius - 1,
                          CalendarDatePickerStyles::CornerRadius - 1);
    // The clip applies to the ground alone; without the restore it would also cut whatever is
    // painted next.
    painter.save();
    painter.setClipPath(inside);
    painter.fillRect(CellArea(), ThemeColor(surface.CellGround));
    painter.restore();
}

void CalendarView::PaintHeader(QPainter &painter) const
{
    using Styles::CalendarDatePickerStyles;
    // Saves the painter and leaves it scaled, so that the text or chevron drawn next shrinks and
    // grows with its button. The caller must therefore call restore() once after each use. Scaling
    // is done around the button's centre, and each button has a channel name of its own.
    const auto paintButton
        = [&](const QRect &bounds, const CalendarDatePickerStyles::ButtonLook &look,
              const QString &scaleChannel) -> void {
        const double scale = VisualTransitions::Of(this).Number(
            scaleChannel, look.Scale,
            Transition{CalendarDatePickerStyles::NavigationPressMs, QEasingCurve::OutSine});
        const QRectF box
            = QRectF(bounds).adjusted(ButtonInset, ButtonInset, -ButtonInset, -ButtonInset);
        painter.save();
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
        if (!look.Fill.isEmpty())
            RoundedFrame::Paint(&painter, box, look.CornerRadius, ThemeColor(look.Fill),
                                Qt::transparent, 0);
    };
    const auto state = [&](Part part) {
        return std::pair{m_Hover.Kind == part, m_Pressed.Kind == part};
    };
    const QColor text = ThemeColor(Keys::TextFillColorPrimary);

    const auto [headerHover, headerPressed] = state(Part::Header);
    paintButton(HeaderButtonRect(),
                CalendarDatePickerStyles::ResolveHeaderButton(headerHover, headerPressed),
                QStringLiteral("headerScale"));
    QFont font = painter.font();
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(QRectF(HeaderButtonRect()).adjusted(HeaderTextPadding, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, HeaderText());
    painter.restore();
    painter.setFont(this->font());

    for (const auto &[part, up] : {std::pair{Part::Previous, true}, std::pair{Part::Next, false}}) {
        const auto [hover, pressed] = state(part);
        const QRect bounds = part == Part::Previous ? PreviousButtonRect() : NextButtonRect();
        paintButton(bounds,
                    CalendarDatePickerStyles::ResolveNavigationButton(m_Look, hover, pressed),
                    up ? QStringLiteral("previousScale") : QStringLiteral("nextScale"));
        const QPointF c = QRectF(bounds).center();
        const double left = c.x() - ChevronWidth / 2;
        const double top = c.y() - ChevronHeight / 2;
        QPainterPath chevron;
        // The up chevron starts and ends low with its tip at the top; the down chevron is its
        // mirror image. Around a centre at y = 20 the up line runs 24.5, 15.5, 24.5.
        chevron.moveTo(left, up ? top + ChevronHeight : top);
        chevron.lineTo(left + ChevronWidth / 2, up ? top : top + ChevronHeight);
        chevron.lineTo(left + ChevronWidth, up ? top + ChevronHeight : top);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(text, ChevronStroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPath(chevron);
        painter.restore();
    }
}

void CalendarView::PaintDayTitles(QPainter &painter) const
{
    const QRectF content = ContentRect();
    const double pitch = content.width() / DaysPerWeek;
    const QLocale locale;
    const int firstDay = int(locale.firstDayOfWeek());
    painter.setPen(ThemeColor(Keys::TextFillColorPrimary));
    for (int i = 0; i < DaysPerWeek; ++i) {
        // Qt numbers the days from 1 for Monday to 7 for Sunday. If the week starts on Sunday,
        // column 0 gives (7 - 1 + 0) % 7 + 1 = 7 and column 1 gives 1. The order has to match the
        // offset in FirstCellDate, or titles and days would not line up.
        const int day = (firstDay - 1 + i) % DaysPerWeek + 1;
        const QRectF cell(content.left() + i * pitch, content.top() + HeaderHeight, pitch,
                          DayTitleHeight);
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
                         locale.standaloneDayName(day, QLocale::ShortFormat).left(2));
    }
}

void CalendarView::PaintCells(QPainter &painter) const
{
    const QList<QDate> dates = CellDates();
    const QDate today = Today();
    const bool cursorShown = hasFocus() && m_CursorVisible;
    const QFont normal = font();
    QFont semiBold = normal;
    semiBold.setWeight(QFont::DemiBold);
    for (int i = 0; i < dates.size(); ++i) {
        const QDate &date = dates[i];
        if (!date.isValid())
            continue;
        CalendarDatePickerStyles::CellState state;
        // The keyboard cursor is drawn as if the pointer were over its cell, and only while the
        // calendar has the focus.
        state.PointerOver = (m_Hover.Kind == Part::Cell && m_Hover.Cell == i)
                            || (cursorShown && CellIndex(m_Cursor) == i);
        state.Selected = IsSelectedCell(date);
        state.Inactive = IsInactive(date);
        // In the zoomed-out views a cell holds the first day of its month or year, which would
        // match today only by chance, as on 1 January.
        state.Today = m_Mode == DisplayMode::Month && date == today;
        const auto look = CalendarDatePickerStyles::ResolveCell(m_Look, state);
        // The margin on each side leaves the gaps through which the ruled ground shows.
        const QRectF cell
            = QRectF(CellRect(date)).adjusted(CellMargin, CellMargin, -CellMargin, -CellMargin);
        // A look without a stroke colour gets a line width of 0, so no outline is drawn.
        RoundedFrame::Paint(&painter, cell, CellCornerRadius, ThemeColor(look.Fill),
                            ThemeColor(look.Stroke), look.Stroke.isEmpty() ? 0 : 1);
        painter.setFont(look.SemiBold ? semiBold : normal);
        painter.setPen(ThemeColor(look.Text));
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, CellText(date));
    }
    painter.setFont(normal);
}

} // namespace Qv::Controls::Core
