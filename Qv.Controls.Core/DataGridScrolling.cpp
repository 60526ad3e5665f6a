#include "DataGridScrolling.h"

#include "ItemRole.h"

#include <Qv.Platform/Exceptions.h>

#include <QHeaderView>
#include <QTableView>

#include <cmath>

namespace Qv::Controls::Core {

namespace {

// Layout positions are accepted this far outside the viewport.
constexpr double EdgeTolerance = 0.5;
constexpr int BringOnScreenAttempts = 3;

} // namespace

QString DataGridScrolling::Measurement::ToString() const
{
    QStringList heights;
    for (const double height : OutwardHeights)
        heights << QString::number(height);
    return QStringLiteral("Measurement { ViewportHeight = %1, TargetHeight = %2, Step = %3, "
                          "OutwardHeights = [%4] }")
        .arg(ViewportHeight)
        .arg(TargetHeight)
        .arg(Step)
        .arg(heights.join(QStringLiteral(", ")));
}

void DataGridScrolling::CenterOnItem(QTableView *grid, const QVariant &item)
{
    if (!grid)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("grid"));
    if (!item.isValid() || item.isNull())
        throw Qv::Platform::ArgumentNullError(QStringLiteral("item"));
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    const int count = model->rowCount(grid->rootIndex());
    for (int row = 0; row < count; ++row) {
        if (model->index(row, 0, grid->rootIndex()).data(ItemRole) == item) {
            CenterOnRow(grid, row);
            return;
        }
    }
}

void DataGridScrolling::CenterOnRow(QTableView *grid, int row)
{
    if (!grid)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("grid"));
    if (!grid->model())
        return;
    const int count = grid->model()->rowCount(grid->rootIndex());
    if (row < 0 || row >= count)
        return;
    BringOnScreen(grid, row, count);
    const auto measurement = TryMeasure(grid, row, count);
    if (!measurement)
        return;
    const int n = CenteringAnchorOffset(measurement->TargetHeight, measurement->ViewportHeight,
                                        &measurement->OutwardHeights);
    const int anchor = row + measurement->Step * n;
    if (anchor == row)
        return;
    // Scrolling into view moves as little as it can: coming from the far end, it stops with
    // the anchor at the edge, which leaves the target near the middle.
    BringOnScreen(grid, measurement->Step > 0 ? 0 : count - 1, count);
    BringOnScreen(grid, anchor, count);
    BringOnScreen(grid, row, count);
}

int DataGridScrolling::CenteringAnchorOffset(double targetHeight, double viewportHeight,
                                             const std::vector<double> *outwardHeights)
{
    if (!outwardHeights)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("outwardHeights"));
    double extent = targetHeight / 2.0;
    const double half = viewportHeight / 2.0;
    int n = 0;
    for (const double height : *outwardHeights) {
        if (std::abs(extent + height - half) >= std::abs(extent - half))
            break;
        extent += height;
        ++n;
    }
    return n;
}

std::vector<DataGridScrolling::DisplayedRow>
DataGridScrolling::DisplayedRows(const QTableView *grid, int count)
{
    std::vector<DisplayedRow> rows;
    const double viewportHeight = grid->viewport()->height();
    const int first = grid->rowAt(0);
    if (first < 0)
        return rows;
    for (int row = first; row < count; ++row) {
        if (grid->isRowHidden(row))
            continue;
        const double top = grid->rowViewportPosition(row);
        const double height = grid->rowHeight(row);
        if (top >= viewportHeight)
            break;
        if (top + height > 0)
            rows.push_back({row, top, height});
    }
    return rows;
}

bool DataGridScrolling::IsFullyDisplayed(const QTableView *grid, int index, int count)
{
    const double viewportHeight = grid->viewport()->height();
    for (const DisplayedRow &row : DisplayedRows(grid, count)) {
        if (row.Index == index)
            return row.Top >= -EdgeTolerance
                   && row.Top + row.Height <= viewportHeight + EdgeTolerance;
    }
    return false;
}

std::optional<DataGridScrolling::Measurement> DataGridScrolling::TryMeasure(const QTableView *grid,
                                                                            int index, int count)
{
    const std::vector<DisplayedRow> rows = DisplayedRows(grid, count);
    const auto target = std::find_if(
        rows.begin(), rows.end(), [index](const DisplayedRow &row) { return row.Index == index; });
    if (target == rows.end())
        return std::nullopt;
    Measurement measurement;
    measurement.ViewportHeight = grid->viewport()->height();
    measurement.TargetHeight = target->Height;
    if (measurement.ViewportHeight <= measurement.TargetHeight)
        return std::nullopt;
    const double above = target->Top;
    const double below = measurement.ViewportHeight - (target->Top + target->Height);
    if (above <= below) {
        measurement.Step = 1;
        for (auto it = target + 1; it != rows.end(); ++it)
            measurement.OutwardHeights.push_back(it->Height);
    } else {
        measurement.Step = -1;
        for (auto it = std::make_reverse_iterator(target); it != rows.rend(); ++it)
            measurement.OutwardHeights.push_back(it->Height);
    }
    return measurement;
}

void DataGridScrolling::BringOnScreen(QTableView *grid, int index, int count)
{
    const QModelIndex modelIndex = grid->model()->index(index, 0, grid->rootIndex());
    for (int attempt = 0; attempt < BringOnScreenAttempts; ++attempt) {
        grid->scrollTo(modelIndex, QAbstractItemView::EnsureVisible);
        if (IsFullyDisplayed(grid, index, count))
            return;
    }
}

} // namespace Qv::Controls::Core
