#pragma once

#include <Qv.Platform/Logger.h>
#include <Qv.Platform/ServiceContainer.h>
#include <Qv.SwissEphemeris/EphemerisDataCheck.h>

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace Qv::AppShell::Views {
class WorkspaceFileRequests;
}
namespace Qv::Infrastructure {
class IThemeSettingsService;
}

namespace Orvane::App {

class MainWindow;

// Where the program keeps its per-user data; empty values take the real per-user folders.
struct AppOptions
{
    // Replaces the per-user application-data folder (benchmarks and tests use a temporary one).
    QString LocalAppDataFolder;
};

// The stored theme to start with: its name ("Light" or "Dark") and whether it is dark.
struct StartupTheme
{
    QString Name;
    bool IsDark = true;
    friend bool operator==(const StartupTheme &, const StartupTheme &) = default;
};

// The program's composition root and start-up: it builds the one service container of the
// process, applies the stored theme, creates the main window with its view model, wires the
// workspace files asked for on the command line, and, once the window is shown, runs the
// start-up steps (data load, settle, permitted work, update status, failure report).
class App final : public QObject
{
    Q_OBJECT

public:
    // Takes the container; Current() is this application from now on.
    explicit App(std::unique_ptr<Qv::Platform::ServiceContainer> services,
                 QObject *parent = nullptr);
    ~App() override;

    static App *Current();
    Qv::Platform::ServiceContainer &Services() const { return *m_Services; }
    // The main window, or nullptr before Start made it.
    MainWindow *Window() const { return m_MainWindow; }
    const std::optional<Qv::SwissEphemeris::EphemerisDataCheck> &DataCheck() const
    {
        return m_DataCheck;
    }

    // Registers every service of the program, a step per kind of service (Registrations.h), and
    // assigns the ambient accessors.
    static std::unique_ptr<Qv::Platform::ServiceContainer> BuildServices(const AppOptions &options
                                                                         = {});
    // The stored theme; "Dark" when the stored value is not exactly "Light" or cannot be read.
    static StartupTheme ResolveStartupTheme(Qv::Infrastructure::IThemeSettingsService &themes,
                                            const Qv::Platform::Logger &logger);

    // The initialisation in order: last-resort handlers, ephemeris data path and check, stored
    // theme, main window (shown unless withWindow is false), file requests from the arguments
    // (without the program's own path); the start-up steps run once the window is shown.
    void Start(const QStringList &arguments, bool withWindow = true);

    // The text that "Startup Error" shows for a failure that kept the program from starting.
    static QString StartupFailureMessage(const std::exception_ptr &error);
    // Reports a failure of BuildServices or Start: logs it where a log exists, writes it to the
    // standard error and, where windows can be seen, shows "Startup Error" until it is closed.
    // The application that failed to start is let go first. Returns the program's exit status.
    static int ReportStartupFailure(const std::exception_ptr &error,
                                    std::unique_ptr<App> partlyStarted);
    static constexpr int StartupFailedExitStatus = 1;
    // The status the program ends with when its main window was destroyed from outside.
    static constexpr int MainWindowLostExitStatus = 2;

    // The start-up sequence over the five steps; true when it completed.
    QCoro::Task<bool> InitializeApplicationAsync();
    QCoro::Task<void> LoadStartupDataAsync();
    // Reads the time-zone boundaries on a worker (the built-in location's zone needs them).
    QCoro::Task<void> LoadTimeZoneBoundariesAsync();
    QCoro::Task<void> WarmUpEphemerisThreadPoolAsync();
    QCoro::Task<void> SurfaceUpdateStatusAsync();
    QCoro::Task<void> WarnOfMissingEphemerisFilesAsync();
    QCoro::Task<void> ReportStartupErrorAsync(std::exception_ptr error);
    void Settle();
    QCoro::Task<void> RunPermittedWorkAsync();

    // Ends when the start-up steps have run (or the program was shut down).
    QCoro::Task<void> StartupFinished();
    bool IsStartupFinished() const { return m_StartupFinished; }

    static inline const QString LoggerCategory = QStringLiteral("Orvane.App");
    static inline const QString StartupErrorMessage = QStringLiteral(
        "Application initialization did not complete; some data may be unavailable. See the "
        "log file for details.");

signals:
    void StartupCompleted();

private:
    // The application resources and control styles; loaded once per process.
    static void LoadLook();
    QCoro::Task<void> RunStartupAsync();
    // Logs the loss of the main window's native window and ends the event loop.
    void EndAfterMainWindowLost();
    Qv::Platform::Logger AppLogger() const;

    std::unique_ptr<Qv::Platform::ServiceContainer> m_Services;
    MainWindow *m_MainWindow = nullptr;
    QPointer<Qv::AppShell::Views::WorkspaceFileRequests> m_FileRequests;
    std::optional<Qv::SwissEphemeris::EphemerisDataCheck> m_DataCheck;
    bool m_StartupFinished = false;
};

} // namespace Orvane::App
