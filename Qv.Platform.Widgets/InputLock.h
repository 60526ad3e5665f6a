#pragma once

#include <QObject>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// Keeps a person's input from a widget and everything inside it while locked: presses, keys,
// wheel turns, context menus and drops aimed there are dropped. Unlike disabling, it leaves the
// look, the focus and the state of every widget as they are, so locking and unlocking a large
// tree costs nothing (disabling repolishes each widget and moves the focus out). Shortcuts of the
// window still reach their commands, which check the lock themselves.
class InputLock final : public QObject
{
    Q_OBJECT

public:
    explicit InputLock(QWidget *widget);

    bool IsLocked() const { return m_IsLocked; }
    void SetIsLocked(bool locked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_Widget;
    bool m_IsLocked = false;
};

} // namespace Qv::Platform::Widgets
