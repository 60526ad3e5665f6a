#pragma once

#include "FilePathItem.h"

#include <Qv.Platform/ObservableList.h>

#include <QCoro/QCoroTask>

#include <QObject>

#include <chrono>

namespace Qv::AppServices::Core {

// The recently opened workspace files, newest first, that the Recent Files menu shows.
class IRecentFilesManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        bool IsRecentFileAvailable READ IsRecentFileAvailable NOTIFY IsRecentFileAvailableChanged)

public:
    // The most entries the list keeps after an addition, and the most the menu shows.
    static constexpr int MaximumEntries = 7;

    ~IRecentFilesManager() override = default;

    virtual Platform::ObservableList<FilePathItem> &RecentFilePaths() = 0;
    virtual bool IsRecentFileAvailable() const = 0;

    // Fills the list from the file once; concurrent callers share one read.
    virtual QCoro::Task<void> LoadAsync() = 0;
    // Moves or adds the path to the top and saves.
    virtual QCoro::Task<void> AddOrUpdateAsync(QString path) = 0;
    // Removes the path and saves.
    virtual QCoro::Task<void> RemoveAsync(QString path) = 0;
    // Completes with true once every save handed over has been written (or has failed), with
    // false when the limit passes first: the program waits for it before it closes.
    virtual QCoro::Task<bool> WaitForSavesAsync(std::chrono::milliseconds limit) = 0;

signals:
    void IsRecentFileAvailableChanged();

protected:
    explicit IRecentFilesManager(QObject *parent = nullptr)
        : QObject(parent)
    { }
};

} // namespace Qv::AppServices::Core
