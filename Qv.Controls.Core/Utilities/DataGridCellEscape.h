#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QAbstractItemView;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Utilities {

// Escape in a cell's text editor first puts the cell's stored value back into the editor, so
// that typed text is thrown away whatever the grid's own Escape handling does next (the key is
// left unhandled for it).
class DataGridCellEscape final
{
public:
    // Watches the grid's cell editors; one shared watcher serves every grid.
    static void DiscardTypedTextOnEscape(QAbstractItemView *grid);
};

} // namespace Qv::Controls::Core::Utilities
