#include "DataGridLayoutManager.h"

#include "DataGridLayoutSerializerContext.h"

#include <Qv.Platform/Exceptions.h>

#include <QDir>
#include <QPointer>

#include <algorithm>

namespace Qv::Controls::SwissEph::ViewModels {

using Library::ColumnLayout;
using Library::DataGridLayout;

namespace {

QString LayoutFile(Infrastructure::IAppDataService &appData, const QString &layoutName)
{
    return QDir(appData.UserDataFolder()).filePath(layoutName + QStringLiteral(".json"));
}

std::shared_ptr<Infrastructure::IAppDataService>
Required(std::shared_ptr<Infrastructure::IAppDataService> appData)
{
    if (!appData)
        throw Platform::ArgumentNullError(QStringLiteral("appDataService"));
    return appData;
}

} // namespace

DataGridLayoutManager::State::State(QString filePath, Platform::Logger logger,
                                    std::shared_ptr<Infrastructure::IFileOperations> files)
    : Store(std::move(filePath), DataGridLayoutSerializerContext::DataGridLayout(),
            std::move(logger), std::move(files))
    , DefaultLayout(std::make_shared<DataGridLayout>())
{ }

DataGridLayoutManager::DataGridLayoutManager(
    QString layoutName, std::shared_ptr<Infrastructure::IAppDataService> appDataService,
    Platform::Logger logger, std::shared_ptr<Infrastructure::IFileOperations> files,
    QObject *parent)
    : QObject(parent)
    , m_LayoutName(std::move(layoutName))
    , m_State(
          std::make_shared<State>(LayoutFile(*Required(std::move(appDataService)), m_LayoutName),
                                  std::move(logger), std::move(files)))
{ }

QCoro::Task<void> DataGridLayoutManager::ApplyLayoutAsync(IDataGridLayoutHolder *holder,
                                                          GridColumns *grid)
{
    if (!holder)
        throw Platform::ArgumentNullError(QStringLiteral("holder"));
    if (!grid)
        throw Platform::ArgumentNullError(QStringLiteral("grid"));
    const std::shared_ptr<DataGridLayout> stored = holder->DataGridLayout();
    if (stored && stored->ColumnLayouts()->Count() > 0) {
        ApplyColumnLayouts(*grid, *stored, m_PinnedColumnIdentifier);
        co_return;
    }
    const QPointer<DataGridLayoutManager> self(this);
    const QPointer<GridColumns> gridGuard(grid);
    auto *holderObject = dynamic_cast<QObject *>(holder);
    const QPointer<QObject> holderGuard(holderObject);
    auto loading = LoadDefaultLayoutAsync();
    const bool loaded = co_await std::move(loading);
    if (!loaded || !self || !gridGuard || (holderObject && !holderGuard))
        co_return;
    ApplyColumnLayouts(*grid, *m_State->DefaultLayout, m_PinnedColumnIdentifier);
    holder->SetDataGridLayout(CaptureLayout(*grid));
}

QCoro::Task<void> DataGridLayoutManager::AssignDefaultLayoutAsync(IDataGridLayoutHolder *holder)
{
    if (!holder)
        throw Platform::ArgumentNullError(QStringLiteral("holder"));
    const QPointer<DataGridLayoutManager> self(this);
    auto *holderObject = dynamic_cast<QObject *>(holder);
    const QPointer<QObject> holderGuard(holderObject);
    auto loading = LoadDefaultLayoutAsync();
    const bool loaded = co_await std::move(loading);
    if (!loaded || !self || (holderObject && !holderGuard))
        co_return;
    // The study gets its own copies, never the manager's objects.
    std::vector<std::shared_ptr<ColumnLayout>> copies;
    for (const auto &column : *m_State->DefaultLayout->ColumnLayouts()) {
        if (column)
            copies.push_back(std::make_shared<ColumnLayout>(*column));
    }
    auto layout = std::make_shared<DataGridLayout>();
    layout->ColumnLayouts()->AddRange(std::move(copies));
    holder->SetDataGridLayout(std::move(layout));
}

void DataGridLayoutManager::SaveLayout(const GridColumns &grid, IDataGridLayoutHolder &holder) const
{
    const std::shared_ptr<DataGridLayout> captured = CaptureLayout(grid);
    const auto &columns = holder.DataGridLayout()->ColumnLayouts();
    columns->Clear();
    columns->AddRange(captured->ColumnLayouts()->Items());
}

std::shared_ptr<DataGridLayout> DataGridLayoutManager::CaptureLayout(const GridColumns &grid) const
{
    auto layout = std::make_shared<DataGridLayout>();
    std::vector<std::shared_ptr<ColumnLayout>> columns;
    for (const GridColumn *column : grid.Columns()) {
        const std::optional<QString> identifier = column->Identifier();
        if (!identifier)
            continue;
        const bool visible = m_VisibilityReader ? m_VisibilityReader(*column) : column->IsVisible();
        columns.push_back(
            std::make_shared<ColumnLayout>(*identifier, column->DisplayIndex(), visible));
    }
    layout->ColumnLayouts()->AddRange(std::move(columns));
    return layout;
}

void DataGridLayoutManager::ApplyColumnLayouts(GridColumns &grid, const DataGridLayout &layout,
                                               const std::optional<QString> &pinnedColumnIdentifier)
{
    const std::vector<GridColumn *> columns = grid.Columns();
    const auto findColumn = [&columns](const QString &identifier) -> GridColumn * {
        for (GridColumn *column : columns) {
            if (column->Identifier() == identifier)
                return column;
        }
        return nullptr;
    };
    std::vector<std::pair<GridColumn *, const ColumnLayout *>> found;
    for (const auto &columnLayout : *layout.ColumnLayouts()) {
        if (!columnLayout)
            continue;
        if (GridColumn *column = findColumn(columnLayout->Identifier()))
            found.emplace_back(column, columnLayout.get());
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a.second->DisplayIndex() < b.second->DisplayIndex();
    });
    for (const auto &[column, columnLayout] : found)
        ApplyColumnLayout(grid, *column, *columnLayout);
    if (pinnedColumnIdentifier) {
        if (GridColumn *pinned = findColumn(*pinnedColumnIdentifier);
            pinned && pinned->DisplayIndex() != 0)
            pinned->SetDisplayIndex(0);
    }
}

void DataGridLayoutManager::ApplyColumnLayout(GridColumns &grid, GridColumn &column,
                                              const ColumnLayout &columnLayout)
{
    column.SetDisplayIndex(
        std::clamp(columnLayout.DisplayIndex(), 0, std::max(grid.Count() - 1, 0)));
    column.SetIsVisible(columnLayout.IsVisible());
}

QCoro::Task<bool> DataGridLayoutManager::LoadDefaultLayoutAsync()
{
    if (m_DefaultLayoutRead.IsDone() && (m_DefaultLayoutRead.IsFaulted() || !m_State->IsLoaded))
        m_DefaultLayoutRead = {};
    if (!m_DefaultLayoutRead.IsValid())
        m_DefaultLayoutRead = Platform::SharedTask<bool>(Read(m_State));
    return m_DefaultLayoutRead.Get();
}

QCoro::Task<bool> DataGridLayoutManager::ReadDefaultLayoutAsync()
{
    return Read(m_State);
}

QCoro::Task<bool> DataGridLayoutManager::Read(std::shared_ptr<State> state)
{
    auto loading = state->Store.LoadAsync();
    const std::optional<DataGridLayout> layout = co_await std::move(loading);
    if (!layout)
        co_return false;
    const auto &columns = state->DefaultLayout->ColumnLayouts();
    columns->Clear();
    columns->AddRange(layout->ColumnLayouts()->Items());
    state->IsLoaded = true;
    co_return true;
}

} // namespace Qv::Controls::SwissEph::ViewModels
