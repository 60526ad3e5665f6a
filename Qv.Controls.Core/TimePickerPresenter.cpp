#include "TimePickerPresenter.h"

#include "Styles/MaskedTimePickerStyles.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/DateTime.h>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace Qv::Controls::Core {

using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;
using Qv::Platform::Widgets::ThemeRegistry;
namespace Looks = Styles::MaskedTimePickerLooks;

namespace {

QStringList TwoDigitNumbers(int first, int last)
{
    QStringList numbers;
    for (int n = first; n <= last; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return numbers;
}

// Blank rows above the first value and below the last, so that every value can stand in the
// middle row: the selection band.
constexpr int BandRow = TimePickerPresenter::VisibleItems / 2;

// A column's values between their blank rows; the blanks can be neither chosen nor hovered.
class ColumnModel final : public QStringListModel
{
public:
    ColumnModel(const QStringList &values, QObject *parent)
        : QStringListModel(parent)
    {
        SetValues(values);
    }

    void SetValues(const QStringList &values)
    {
        QStringList rows(BandRow);
        rows += values;
        rows += QStringList(BandRow);
        setStringList(rows);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (index.row() < BandRow || index.row() >= rowCount() - BandRow)
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
};

int ValueCount(const QListView *column)
{
    return column->model()->rowCount() - 2 * BandRow;
}

// The accept and dismiss buttons: a tick or a cross on the presenter's ground, the subtle fill
// under the pointer.
class GlyphButton final : public QAbstractButton
{
public:
    GlyphButton(QPainterPath glyph, QWidget *parent)
        : QAbstractButton(parent)
        , m_Glyph(std::move(glyph))
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setFixedHeight(TimePickerPresenter::AcceptDismissHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ThemeRegistry &registry = ThemeRegistry::Current();
        const Looks::ButtonLook look = Looks::ResolveButton(underMouse(), isDown());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!look.Fill.isEmpty())
            painter.fillRect(rect().adjusted(2, 2, -2, -2), registry.Color(look.Fill));
        painter.translate(QRectF(rect()).center() - m_Glyph.boundingRect().center());
        painter.setPen(
            QPen(registry.Color(look.Glyph), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(m_Glyph);
    }

private:
    QPainterPath m_Glyph;
};

QPainterPath Tick()
{
    QPainterPath path;
    path.moveTo(0, 5);
    path.lineTo(4, 9);
    path.lineTo(12, 0);
    return path;
}

QPainterPath Cross()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(9, 9);
    path.moveTo(9, 0);
    path.lineTo(0, 9);
    return path;
}

// One item of a column: centred, at least 23 px high with 10 px each side. The chosen item
// stands in the presenter's selection band, which the presenter paints across the columns; an
// item is hovered only while the pointer is really over it (the view's own record of the
// hovered item outlives a scroll under a still pointer and the pop-up's closing).
class ItemDelegate final : public QAbstractItemDelegate
{
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const ThemeRegistry &registry = ThemeRegistry::Current();
        const bool selected = option.state & QStyle::State_Selected;
        const Looks::ItemLook look = Looks::ResolveItem(PointerOver(option), selected);
        painter->save();
        if (!look.Fill.isEmpty() && !selected) {
            painter->setOpacity(look.FillOpacity);
            painter->fillRect(option.rect, registry.Color(look.Fill));
            painter->setOpacity(1.0);
        }
        painter->setPen(registry.Color(look.Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(TimePickerPresenter::ItemHorizontalPadding, 0,
                                               -TimePickerPresenter::ItemHorizontalPadding, 0),
                          Qt::AlignCenter, index.data().toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int width = option.fontMetrics.horizontalAdvance(index.data().toString())
                          + 2 * TimePickerPresenter::ItemHorizontalPadding;
        return {width, TimePickerPresenter::ItemHeight};
    }

private:
    static bool PointerOver(const QStyleOptionViewItem &option)
    {
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        if (!view || !option.state.testFlag(QStyle::State_Enabled))
            return false;
        const QWidget *viewport = view->viewport();
        const QPoint at = viewport->mapFromGlobal(QCursor::pos());
        return option.state.testFlag(QStyle::State_MouseOver) && viewport->isVisible()
               && viewport->rect().contains(at) && option.rect.contains(at);
    }
};

} // namespace

TimePickerPresenter::TimePickerPresenter(QWidget *parent)
    : QFrame(parent)
    , m_HourModel(new ColumnModel(TwoDigitNumbers(0, 23), this))
{
    setObjectName(QStringLiteral("PART_Presenter"));
    setFocusPolicy(Qt::StrongFocus);
    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(1);
    m_Hours = MakeColumn(QStringLiteral("HourColumn"), m_HourModel);
    m_Minutes
        = MakeColumn(QStringLiteral("MinuteColumn"), new ColumnModel(TwoDigitNumbers(0, 59), this));
    m_Seconds
        = MakeColumn(QStringLiteral("SecondColumn"), new ColumnModel(TwoDigitNumbers(0, 59), this));
    m_Period = MakeColumn(QStringLiteral("PeriodColumn"),
                          new ColumnModel({QStringLiteral("AM"), QStringLiteral("PM")}, this));
    m_Period->hide();
    for (QListView *column : {m_Hours, m_Minutes, m_Seconds, m_Period})
        columns->addWidget(column);

    m_Accept = new GlyphButton(Tick(), this);
    m_Accept->setObjectName(QStringLiteral("PART_AcceptButton"));
    m_Accept->setAccessibleName(tr("Accept"));
    m_Dismiss = new GlyphButton(Cross(), this);
    m_Dismiss->setObjectName(QStringLiteral("PART_DismissButton"));
    m_Dismiss->setAccessibleName(tr("Dismiss"));
    connect(m_Accept, &QAbstractButton::clicked, this, &TimePickerPresenter::Confirmed);
    connect(m_Dismiss, &QAbstractButton::clicked, this, &TimePickerPresenter::Dismissed);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_Accept);
    buttons->addWidget(m_Dismiss);

    auto *layout = new QVBoxLayout(this);
    const int frame = Looks::BorderThickness;
    layout->setContentsMargins(frame, frame, frame, frame);
    layout->setSpacing(0);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    setFixedWidth(PresenterWidth);
    setFocusProxy(m_Hours);
    SetTime(TimeSpan(0));
}

QListView *TimePickerPresenter::MakeColumn(const QString &name, QStringListModel *model)
{
    auto *column = new QListView(this);
    column->setObjectName(name);
    column->setModel(model);
    column->setItemDelegate(new ItemDelegate(column));
    column->setSelectionMode(QAbstractItemView::SingleSelection);
    column->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    column->setUniformItemSizes(true);
    column->setFrameShape(QFrame::NoFrame);
    column->setMouseTracking(true);
    column->viewport()->setAttribute(Qt::WA_Hover);
    column->setFixedHeight(VisibleItems * ItemHeight);
    column->setMinimumWidth(0);
    column->installEventFilter(this);
    column->viewport()->installEventFilter(this);
    // However an item is chosen (a click, a typed number), it comes into the band.
    connect(column->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, column] { IntoBand(column); });
    return column;
}

QSize TimePickerPresenter::sizeHint() const
{
    return {PresenterWidth,
            VisibleItems * ItemHeight + AcceptDismissHeight + 2 * Looks::BorderThickness};
}

bool TimePickerPresenter::IsTwelveHour() const
{
    return m_ClockIdentifier == TwelveHourClock;
}

QList<QListView *> TimePickerPresenter::VisibleColumns() const
{
    QList<QListView *> columns{m_Hours, m_Minutes, m_Seconds};
    if (IsTwelveHour())
        columns << m_Period;
    return columns;
}

void TimePickerPresenter::SetClockIdentifier(const QString &clockIdentifier)
{
    const TimeSpan time = Time();
    m_ClockIdentifier = clockIdentifier;
    static_cast<ColumnModel *>(m_HourModel)
        ->SetValues(IsTwelveHour() ? QStringList{QStringLiteral("12")} + TwoDigitNumbers(1, 11)
                                   : TwoDigitNumbers(0, 23));
    m_Period->setVisible(IsTwelveHour());
    SetTime(time);
}

void TimePickerPresenter::Choose(QListView *column, int value)
{
    value = std::clamp(value, 0, ValueCount(column) - 1);
    const QModelIndex index = column->model()->index(value + BandRow, 0);
    column->setCurrentIndex(index);
    column->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    IntoBand(column);
}

void TimePickerPresenter::IntoBand(QListView *column) const
{
    // With the blank rows above, the chosen value stands in the band when the row as far above
    // it as the band lies below the top is the first one shown.
    column->scrollTo(column->model()->index(ChosenRow(column), 0),
                     QAbstractItemView::PositionAtTop);
}

int TimePickerPresenter::ChosenRow(const QListView *column) const
{
    const QModelIndexList chosen = column->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? 0 : chosen.first().row() - BandRow;
}

QRect TimePickerPresenter::BandRect() const
{
    const int frame = Looks::BorderThickness;
    return {frame, frame + BandRow * ItemHeight, width() - 2 * frame, ItemHeight};
}

TimeSpan TimePickerPresenter::Time() const
{
    int hours = ChosenRow(m_Hours);
    if (IsTwelveHour())
        hours = hours % 12 + (ChosenRow(m_Period) == 1 ? 12 : 0);
    return TimeSpan(hours * DateTime::TicksPerHour + ChosenRow(m_Minutes) * DateTime::TicksPerMinute
                    + ChosenRow(m_Seconds) * DateTime::TicksPerSecond);
}

void TimePickerPresenter::SetTime(TimeSpan time)
{
    const std::int64_t ticks = std::llabs(time.count());
    const auto hours = int(ticks / DateTime::TicksPerHour % 24);
    Choose(m_Hours, IsTwelveHour() ? hours % 12 : hours);
    Choose(m_Period, hours >= 12 ? 1 : 0);
    Choose(m_Minutes, int(ticks / DateTime::TicksPerMinute % 60));
    Choose(m_Seconds, int(ticks / DateTime::TicksPerSecond % 60));
}

bool TimePickerPresenter::eventFilter(QObject *watched, QEvent *event)
{
    const QList<QListView *> columns = VisibleColumns();
    if (event->type() == QEvent::Wheel || event->type() == QEvent::Resize) {
        // The wheel steps the choice, a notch an item, so that the chosen item never leaves
        // the band; a column laid out anew puts its choice back into the band.
        for (QListView *column : columns) {
            if (watched != column->viewport() && watched != column)
                continue;
            if (event->type() == QEvent::Resize) {
                // Once the view has taken its new size.
                QMetaObject::invokeMethod(
                    column, [this, column] { IntoBand(column); }, Qt::QueuedConnection);
                return QFrame::eventFilter(watched, event);
            }
            const int notches = -static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
            if (notches != 0)
                Choose(column, ChosenRow(column) + notches);
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    auto *column = qobject_cast<QListView *>(watched);
    const auto at = columns.indexOf(column);
    if (at < 0 || key->modifiers() != Qt::NoModifier)
        return QFrame::eventFilter(watched, event);
    const int page = VisibleItems - 1;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int step = key->key() == Qt::Key_Up       ? -1
                         : key->key() == Qt::Key_Down   ? 1
                         : key->key() == Qt::Key_PageUp ? -page
                                                        : page;
        Choose(column, ChosenRow(column) + step);
        return true;
    }
    case Qt::Key_Home:
        Choose(column, 0);
        return true;
    case Qt::Key_End:
        Choose(column, ValueCount(column) - 1);
        return true;
    case Qt::Key_Left:
        if (at > 0)
            columns[at - 1]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Right:
        if (at + 1 < columns.size())
            columns[at + 1]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit Confirmed();
        return true;
    case Qt::Key_Escape:
        emit Dismissed();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void TimePickerPresenter::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit Confirmed();
        return;
    case Qt::Key_Escape:
        emit Dismissed();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void TimePickerPresenter::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    for (QListView *column : VisibleColumns())
        IntoBand(column);
}

void TimePickerPresenter::paintEvent(QPaintEvent *)
{
    const ThemeRegistry &registry = ThemeRegistry::Current();
    QPainter painter(this);
    painter.fillRect(rect(), registry.Color(Looks::Presenter().Fill));
    // The band of the chosen items, one row across every column and the gaps between them.
    const Looks::ItemLook chosen = Looks::ResolveItem(false, true);
    painter.setOpacity(chosen.FillOpacity);
    painter.fillRect(BandRect(), registry.Color(chosen.Fill));
    painter.setOpacity(1.0);
    painter.setPen(QPen(registry.Color(Looks::Presenter().Stroke), Looks::BorderThickness));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // The line between the columns and the buttons.
    const int y = m_Accept->geometry().top();
    painter.drawLine(QPointF(0, y - 0.5), QPointF(width(), y - 0.5));
}

} // namespace Qv::Controls::Core
