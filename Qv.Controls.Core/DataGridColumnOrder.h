#pragma once

#include <QtGlobal>

#include <vector>

QT_BEGIN_NAMESPACE
class QTableView;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// The columns of a grid as the user sees them.
class DataGridColumnOrder final
{
public:
    // The logical indices of the grid's shown columns, in their order on screen.
    static std::vector<int> VisibleInDisplayOrder(const QTableView *grid);
};

} // namespace Qv::Controls::Core
