#pragma once

#include "ShellFakes.h"

#include <Qv.AppShell/Services/Interfaces/IShellWindowService.h>
#include <Qv.AppShell/ViewModels/IWorkspaceRepository.h>
#include <Qv.AppShell/ViewModels/MainViewModelCore.h>
#include <Qv.Platform/Cancellation.h>
#include <Qv.Platform/Exceptions.h>

#include <QFileInfo>

#include <deque>
#include <functional>
#include <map>

namespace ShellFakes {

using Qv::AppShell::ViewModels::WorkspaceViewModelCore;

// Resumes awaiting coroutines when the test says so, or, in a later turn, when the token of
// the one waiting stops.
class Gate final : public QObject
{
    Q_OBJECT

public:
    QCoro::Task<void> Pass(std::stop_token token = {})
    {
        if (Open)
            co_return;
        ++Waiting;
        const std::stop_callback wake(token, [this] {
            QMetaObject::invokeMethod(this, &Gate::Release, Qt::QueuedConnection);
        });
        co_await qCoro(this, &Gate::Released);
        --Waiting;
    }
    void Release() { emit Released(); }
    bool Open = true;
    int Waiting = 0;

signals:
    void Released();
};

// Opens scripted outcomes and records saves; an open or a save can be held open, a held open
// ends with OperationCanceledError when its token stops, and a save can be made to fail.
class FakeRepository final : public Qv::AppShell::ViewModels::IWorkspaceRepository<TestWorkspace>
{
public:
    using Factory = std::function<std::unique_ptr<TestWorkspace>(QStringList names)>;

    explicit FakeRepository(Factory factory)
        : m_Factory(std::move(factory))
    { }

    QString ActiveFilePath() const override { return Active; }
    std::unique_ptr<TestWorkspace> NewWorkspace() override
    {
        ++NewCount;
        if (FailNew)
            throw Qv::Platform::InvalidOperationError(QStringLiteral("No room for it."));
        Active = QStringLiteral("");
        return m_Factory({});
    }
    QCoro::Task<std::unique_ptr<TestWorkspace>> OpenWorkspace(QString filePath,
                                                              std::stop_token token) override
    {
        Opened << filePath;
        auto passing = OpenGate.Pass(token);
        co_await std::move(passing);
        Qv::Platform::ThrowIfCancellationRequested(token);
        const auto it = Files.find(filePath);
        if (it == Files.end())
            throw Qv::Platform::FileNotFoundError(QStringLiteral("Could not find file '") + filePath
                                                  + QStringLiteral("'."));
        if (it->second.Error)
            std::rethrow_exception(it->second.Error);
        if (it->second.Nothing)
            co_return std::unique_ptr<TestWorkspace>();
        Active = filePath;
        co_return m_Factory(it->second.Studies);
    }
    QCoro::Task<void> SaveWorkspaceAs(QString filePath, WorkspaceViewModelCore &workspace) override
    {
        return Save(QStringLiteral("save as ") + filePath, filePath, workspace);
    }
    QCoro::Task<void> SaveWorkspace(QString filePath, WorkspaceViewModelCore &workspace) override
    {
        return Save(QStringLiteral("save ") + filePath, filePath, workspace);
    }

    struct File
    {
        QStringList Studies;
        std::exception_ptr Error;
        bool Nothing = false;
    };
    std::map<QString, File> Files;
    QString Active = QStringLiteral("");
    QStringList Opened;
    QStringList Saves;
    bool FailSave = false;
    bool FailNew = false;
    int NewCount = 0;
    Gate OpenGate;
    Gate SaveGate;

private:
    QCoro::Task<void> Save(QString what, QString filePath, WorkspaceViewModelCore &workspace)
    {
        workspace.SetName(QFileInfo(filePath).completeBaseName());
        Saves << what;
        auto passing = SaveGate.Pass();
        co_await std::move(passing);
        if (FailSave)
            throw Qv::Platform::IOError(QStringLiteral("Access to the path is denied."));
        Active = filePath;
    }

    Factory m_Factory;
};

class FakeShellWindows final : public Qv::AppShell::Services::Interfaces::IShellWindowService
{
public:
    QCoro::Task<QString> ShowNameEntryDialogAsync() override { co_return QString(); }
    QCoro::Task<QString> ShowNameEntryDialogAsync(QString) override { co_return QString(); }
    QCoro::Task<std::optional<QString>>
    ShowSaveFileDialogAsync(QString title, QString suggestedFileName, QString defaultExtension,
                            QString fileTypeName, QStringList patterns, QStringList mimeTypes,
                            QStringList appleTypeIdentifiers) override
    {
        Asked << QStringList{title,
                             suggestedFileName,
                             defaultExtension,
                             fileTypeName,
                             patterns.join(','),
                             mimeTypes.join(','),
                             appleTypeIdentifiers.join(',')}
                     .join('|');
        co_return Next();
    }
    QCoro::Task<std::optional<QString>>
    ShowOpenFileDialogAsync(QString title, QString fileTypeName, QStringList patterns,
                            QStringList mimeTypes, QStringList appleTypeIdentifiers) override
    {
        Asked << QStringList{title, fileTypeName, patterns.join(','), mimeTypes.join(','),
                             appleTypeIdentifiers.join(',')}
                     .join('|');
        co_return Next();
    }
    QCoro::Task<void> ShowLocationsEditor() override
    {
        Windows << QStringLiteral("locations");
        co_return;
    }
    QCoro::Task<void> ShowDefaultSettingsEditor() override
    {
        Windows << QStringLiteral("default settings");
        co_return;
    }
    QCoro::Task<void> ShowAboutDialog() override
    {
        Windows << QStringLiteral("about");
        co_return;
    }

    // The answers of the next file dialogs; none left answers as a cancel.
    std::deque<std::optional<QString>> Paths;
    QStringList Asked;
    QStringList Windows;

private:
    std::optional<QString> Next()
    {
        if (Paths.empty())
            return std::nullopt;
        auto path = Paths.front();
        Paths.pop_front();
        return path;
    }
};

class FakeRecentFiles final : public Qv::AppServices::Core::IRecentFilesManager
{
    Q_OBJECT

public:
    Qv::Platform::ObservableList<Qv::AppServices::Core::FilePathItem> &RecentFilePaths() override
    {
        return m_Paths;
    }
    bool IsRecentFileAvailable() const override { return false; }
    QCoro::Task<void> LoadAsync() override { co_return; }
    QCoro::Task<void> AddOrUpdateAsync(QString path) override
    {
        Log << "add " + path;
        if (Fail)
            throw Qv::Platform::IOError(QStringLiteral("The recent files could not be written."));
        co_return;
    }
    QCoro::Task<void> RemoveAsync(QString path) override
    {
        Log << "remove " + path;
        co_return;
    }
    QCoro::Task<bool> WaitForSavesAsync(std::chrono::milliseconds limit) override
    {
        Log << QStringLiteral("wait %1 ms").arg(limit.count());
        if (OnWait)
            OnWait();
        co_return SavesDone;
    }

    QStringList Log;
    bool Fail = false;
    std::function<void()> OnWait;
    bool SavesDone = true;

private:
    Qv::Platform::ObservableList<Qv::AppServices::Core::FilePathItem> m_Paths;
};

class FakeDocumentHandler final : public Qv::AppServices::Core::IDocumentHandlerService
{
public:
    void OpenDocumentation() override
    {
        ++Opened;
        if (Fail)
            throw Qv::Platform::InvalidOperationError(QStringLiteral("No browser."));
    }
    void OpenWebPage(const QString &address) override
    {
        if (Fail)
            throw Qv::Platform::InvalidOperationError(QStringLiteral("No browser."));
        OpenedPages << address;
    }
    int Opened = 0;
    QStringList OpenedPages;
    bool Fail = false;
};

class FakeThemeSettings final : public Qv::Infrastructure::IThemeSettingsService
{
public:
    QString LoadTheme() override { return Stored.isEmpty() ? QString() : Stored.back(); }
    QCoro::Task<void> SaveThemeAsync(QString themeName) override
    {
        Started << themeName;
        auto passing = SaveGate.Pass();
        co_await std::move(passing);
        Stored << themeName;
    }
    QStringList Started;
    QStringList Stored;
    Gate SaveGate;
};

class FakeUpdateCheck final : public Qv::Infrastructure::IUpdateCheckService
{
public:
    QCoro::Task<void> CheckForUpdatesAsync() override { co_return; }
    bool IsCurrent() const override { return Current; }
    QString LatestVersion() const override { return QStringLiteral("2.1.0"); }
    QString DownloadUrl() const override { return {}; }
    QString UpdatePageUrl() const override
    {
        return QStringLiteral("https://docs.example/downloads/orvane/download-and-install");
    }
    bool Current = true;
};

class TestMainViewModel final :
    public Qv::AppShell::ViewModels::MainViewModelBase<TestWorkspace, FakeSettings>
{
    Q_OBJECT

public:
    template<typename... Args>
    requires(sizeof...(Args) > 1) explicit TestMainViewModel(Args &&...args)
        : MainViewModelBase(std::forward<Args>(args)...)
    { }

    QStringList Applied;

protected:
    void ApplyThemeVariant(const QString &theme) override { Applied << theme; }
};

} // namespace ShellFakes
