#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QTableView;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// Brings a grid's row as near the middle of its viewport as the rows around it allow.
class DataGridScrolling final
{
public:
    // The heights measured around a target row.
    struct Measurement
    {
        double ViewportHeight = 0.0;
        double TargetHeight = 0.0;
        // +1 when the rows after the target were measured, -1 when those before it.
        int Step = 1;
        // The shown rows' heights going outward from the target, nearest first.
        std::vector<double> OutwardHeights;

        friend bool operator==(const Measurement &, const Measurement &) = default;
        QString ToString() const;
    };

    // Centres the row whose item (the model's ItemRole of column 0) equals `item`; an item that
    // is not in the grid is ignored. A missing grid or item fails with ArgumentNullError.
    static void CenterOnItem(QTableView *grid, const QVariant &item);
    // Centres the row; a row outside the grid is ignored.
    static void CenterOnRow(QTableView *grid, int row);

    // How many outward rows, added to half the target, come closest to half the viewport.
    // A missing list fails with ArgumentNullError "outwardHeights".
    static int CenteringAnchorOffset(double targetHeight, double viewportHeight,
                                     const std::vector<double> *outwardHeights);

    // The heights around the row as the grid shows it now; none when the row is not shown or
    // is at least as tall as the viewport.
    static std::optional<Measurement> TryMeasure(const QTableView *grid, int index, int count);
    static bool IsFullyDisplayed(const QTableView *grid, int index, int count);

private:
    struct DisplayedRow
    {
        int Index;
        double Top;
        double Height;
    };
    static std::vector<DisplayedRow> DisplayedRows(const QTableView *grid, int count);
    static void BringOnScreen(QTableView *grid, int index, int count);
};

} // namespace Qv::Controls::Core
