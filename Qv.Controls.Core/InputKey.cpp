#include "InputKey.h"

#include <QAbstractItemView>

namespace Qv::Controls::Core {

namespace {

// The view is in edit state while one of its cells has an open editor; QAbstractItemView hides
// the state, so it is read through this peek.
class ViewStatePeek : public QAbstractItemView
{
public:
    static bool IsEditing(const QAbstractItemView *view)
    {
        return (view->*(&ViewStatePeek::state))() == EditingState;
    }
};

} // namespace

bool InputKey::IsNumericKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

bool InputKey::IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

bool InputKey::IsGridRowDeleteKey(int key, const QAbstractItemView *grid, const QObject *source)
{
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    if (!grid || ViewStatePeek::IsEditing(grid))
        return false;
    return source == grid || source == grid->viewport();
}

QString InputKey::KeepDigits(QStringView text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

} // namespace Qv::Controls::Core
