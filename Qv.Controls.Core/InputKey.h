#pragma once

#include <QString>
#include <QStringView>

QT_BEGIN_NAMESPACE
class QAbstractItemView;
class QObject;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// Key rules the kit's text boxes and grids share.
class InputKey final
{
public:
    // The digit keys of the main row and of the numeric pad (Qt gives both the same key codes).
    static bool IsNumericKey(int key);
    // Tab (either way), End, Home, Left, Up, Right and Down; not Page Up, Page Down or Back.
    static bool IsNavigationKey(int key);
    // Back or Delete meant for a grid's row: no cell of the grid is being edited and the key
    // does not come from inside a cell's editor.
    static bool IsGridRowDeleteKey(int key, const QAbstractItemView *grid, const QObject *source);
    // The ASCII digits of the text, in order.
    static QString KeepDigits(QStringView text);
};

} // namespace Qv::Controls::Core
