#pragma once

#include <Qv.Platform/TimeSpan.h>

#include <QFrame>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QListView;
class QStringListModel;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// The pop-up of a time field: a column each for the hours, minutes and seconds (and AM/PM on a
// twelve-hour clock) in which one item is chosen, and an accept and a dismiss button beneath.
// Enter or the accept button confirms the time shown; Escape or the dismiss button dismisses it.
// Up and Down (and the wheel) choose in a column, Left and Right move between the columns. The
// chosen items of all columns stand in one row, the selection band, in the middle.
class TimePickerPresenter final : public QFrame
{
    Q_OBJECT

public:
    static inline const QString TwentyFourHourClock = QStringLiteral("24HourClock");
    static inline const QString TwelveHourClock = QStringLiteral("12HourClock");
    static constexpr int PresenterWidth = 145;
    static constexpr int ItemHeight = 23;
    static constexpr int ItemHorizontalPadding = 10;
    static constexpr int AcceptDismissHeight = 36;
    static constexpr int VisibleItems = 7;

    explicit TimePickerPresenter(QWidget *parent = nullptr);

    // The time of day shown, in whole seconds (days and fractions are dropped).
    Qv::Platform::TimeSpan Time() const;
    void SetTime(Qv::Platform::TimeSpan time);
    // "24HourClock" (the default) or "12HourClock"; anything else counts as the former.
    QString ClockIdentifier() const { return m_ClockIdentifier; }
    void SetClockIdentifier(const QString &clockIdentifier);

    QListView *HourColumn() const { return m_Hours; }
    QListView *MinuteColumn() const { return m_Minutes; }
    QListView *SecondColumn() const { return m_Seconds; }
    // Shown on a twelve-hour clock only.
    QListView *PeriodColumn() const { return m_Period; }

    // The row of the chosen items, across the columns, in the presenter's coordinates.
    QRect BandRect() const;

    QSize sizeHint() const override;

signals:
    void Confirmed();
    void Dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool IsTwelveHour() const;
    QList<QListView *> VisibleColumns() const;
    QListView *MakeColumn(const QString &name, QStringListModel *model);
    // Chooses the column's value (clamped to its values) and brings it into the band.
    void Choose(QListView *column, int value);
    void IntoBand(QListView *column) const;
    // The chosen value's position among the column's values.
    int ChosenRow(const QListView *column) const;

    QString m_ClockIdentifier = TwentyFourHourClock;
    QStringListModel *m_HourModel;
    QListView *m_Hours;
    QListView *m_Minutes;
    QListView *m_Seconds;
    QListView *m_Period;
    QAbstractButton *m_Accept;
    QAbstractButton *m_Dismiss;
};

} // namespace Qv::Controls::Core
