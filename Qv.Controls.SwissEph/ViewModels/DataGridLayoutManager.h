#pragma once

#include "GridColumns.h"
#include "IDataGridLayoutHolder.h"

#include <Qv.Infrastructure/FileOperations.h>
#include <Qv.Infrastructure/IAppDataService.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Library/DataGridLayout.h>
#include <Qv.Platform/Logger.h>
#include <Qv.Platform/SharedTask.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Qv::Controls::SwissEph::ViewModels {

// Moves the arrangement of a records grid between the grid and its study: captures the columns
// into a layout, applies a layout, saves the grid's arrangement into the study, and gives
// studies without one the default arrangement of a layout file in the per-user folder
// ("<LayoutName>.json"), which the program reads and never writes.
class DataGridLayoutManager final : public QObject
{
    Q_OBJECT

public:
    using VisibilityReaderFunction = std::function<bool(const GridColumn &)>;

    DataGridLayoutManager(QString layoutName,
                          std::shared_ptr<Infrastructure::IAppDataService> appDataService,
                          Platform::Logger logger = {},
                          std::shared_ptr<Infrastructure::IFileOperations> files
                          = Infrastructure::IFileOperations::System(),
                          QObject *parent = nullptr);

    const QString &LayoutName() const { return m_LayoutName; }
    const QString &LayoutFilePath() const { return m_State->Store.FilePath(); }
    // Empty until the default layout file has been read.
    const std::shared_ptr<Library::DataGridLayout> &DefaultLayout() const
    {
        return m_State->DefaultLayout;
    }
    // How a captured column's visibility is read; its IsVisible without one.
    const VisibilityReaderFunction &VisibilityReader() const { return m_VisibilityReader; }
    void SetVisibilityReader(VisibilityReaderFunction reader)
    {
        m_VisibilityReader = std::move(reader);
    }
    // The column that goes back to the front after a layout is applied.
    const std::optional<QString> &PinnedColumnIdentifier() const
    {
        return m_PinnedColumnIdentifier;
    }
    void SetPinnedColumnIdentifier(std::optional<QString> identifier)
    {
        m_PinnedColumnIdentifier = std::move(identifier);
    }

    // Applies the study's layout, or, when it has none, the default one, which the study then
    // keeps as the grid shows it. Holder and grid must live until the task ends, unless they are
    // objects (then nothing is done once either is gone).
    QCoro::Task<void> ApplyLayoutAsync(IDataGridLayoutHolder *holder, GridColumns *grid);
    // Gives the study its own copy of the default layout, when there is one.
    QCoro::Task<void> AssignDefaultLayoutAsync(IDataGridLayoutHolder *holder);
    // The study's layout (the same object) takes the grid's arrangement.
    void SaveLayout(const GridColumns &grid, IDataGridLayoutHolder &holder) const;
    // The identified columns in collection order.
    std::shared_ptr<Library::DataGridLayout> CaptureLayout(const GridColumns &grid) const;
    // Applies the layouts in order of their display indices, skipping those that name no column,
    // then moves the pinned column to the front.
    static void ApplyColumnLayouts(GridColumns &grid, const Library::DataGridLayout &layout,
                                   const std::optional<QString> &pinnedColumnIdentifier);
    // The display index is clamped to the grid.
    static void ApplyColumnLayout(GridColumns &grid, GridColumn &column,
                                  const Library::ColumnLayout &columnLayout);

    // True when the default layout has been read. A successful read happens once; a missing or
    // unusable file is looked for again at the next call; callers during a read share it.
    QCoro::Task<bool> LoadDefaultLayoutAsync();
    // Reads the file into DefaultLayout, without the cache.
    QCoro::Task<bool> ReadDefaultLayoutAsync();

private:
    // What a read works on; a read outlives the manager that started it.
    struct State
    {
        State(QString filePath, Platform::Logger logger,
              std::shared_ptr<Infrastructure::IFileOperations> files);

        Infrastructure::JsonFileStore<Library::DataGridLayout> Store;
        std::shared_ptr<Library::DataGridLayout> DefaultLayout;
        bool IsLoaded = false;
    };

    static QCoro::Task<bool> Read(std::shared_ptr<State> state);

    QString m_LayoutName;
    std::shared_ptr<State> m_State;
    Platform::SharedTask<bool> m_DefaultLayoutRead;
    VisibilityReaderFunction m_VisibilityReader;
    std::optional<QString> m_PinnedColumnIdentifier;
};

} // namespace Qv::Controls::SwissEph::ViewModels
