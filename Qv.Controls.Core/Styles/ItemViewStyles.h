#pragma once

#include <Qv.Controls.Core/FlatHeaderView.h>

#include <QString>

#include <Qt>

#include <memory>

QT_BEGIN_NAMESPACE
class QAbstractItemView;
class QTableView;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

class IStylePainter;

// Looks of grids and lists drawn per item: row-wide selection and pointer-over shades of the
// grids, the cell classes of grid columns, and the list items' hover fade, selection and
// keyboard focus.
class ItemViewStyles final
{
public:
    // The grid looks, by the class of the view.
    static inline const QString DisplayGridClass = QStringLiteral("displayDataGrid");
    static inline const QString NumericGridClass = QStringLiteral("numericDataGrid");
    static inline const QString ListClass = QStringLiteral("listBox");
    static inline const QString RegularListClass = QStringLiteral("regularListBox");
    static inline const QString PanelListClass = QStringLiteral("panelListBox");

    // A model gives a column's cell classes (`cellAlignRight`, `regularCell`, `numericCell`,
    // `dataEntryCell`) as a string list under this role; they apply in any grid.
    static constexpr int CellClassRole = Qt::UserRole + 0x5C1;
    static inline const QString AlignRightCellClass = QStringLiteral("cellAlignRight");
    static constexpr int CellFontSize = 12;
    // The platform's text margin in a grid cell.
    static constexpr int CellTextMargin = 12;

    static constexpr int ListItemHeight = 26;
    static constexpr int ListHoverFadeMs = 120;
    static constexpr double RegularListUnselectedOpacity = 0.9;
    static constexpr int NumericRowHeight = 23;

    enum class Grid { None, Display, Numeric };
    static Grid GridOf(const QWidget *view);
    static bool IsList(const QWidget *view);

    // The row under the pointer in a view whose rows are tracked (grids), or -1.
    static int HoveredRow(const QWidget *view);
    // Starts tracking the pointer's row over the grid's viewport.
    static void TrackHoveredRow(QTableView *view);

    // What both grid looks set when their class arrives: no sorting, lines as cell borders, no
    // row headers, the flat header of the look (columns the user may move and resize, or
    // neither), no header click, and the pointer's row tracked.
    static void ApplyGrid(QTableView *view, FlatHeaderView::Look headerLook,
                          bool userArrangesColumns);

    static std::shared_ptr<const IStylePainter> MakeGridPainter();
    static std::shared_ptr<const IStylePainter> MakeListPainter();
};

} // namespace Qv::Controls::Core::Styles
