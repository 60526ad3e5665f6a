#pragma once

#include <Qv.AppShell/ProductIdentity.h>
#include <Qv.Platform/Logger.h>

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace Qv::AppShell::Views {

// Receives the workspace files the program is asked to open (on the command line, or by the
// operating system while it runs), keeps such a request until the start-up sequence permits
// opening files, and then hands it to the main view model's open operation.
class WorkspaceFileRequests final : public QObject
{
    Q_OBJECT

public:
    using OpenFunction = std::function<QCoro::Task<void>(QString filePath)>;

    // The main window, when given, is restored from minimised before a file is opened.
    WorkspaceFileRequests(ProductIdentity product, OpenFunction openWorkspaceFile,
                          Platform::Logger logger, QWidget *mainWindow = nullptr,
                          QObject *parent = nullptr);

    // The arguments of the command line without the program itself; the activation source
    // (normally the application object) delivers the files the operating system asks to open.
    void Listen(const QStringList &arguments, QObject *activationSource = nullptr);
    // From now on requests are opened at once; the request kept until now is opened first.
    QCoro::Task<void> StartupPermittedAsync();

    // Takes the first argument naming a workspace file (by its extension, in any case), made
    // absolute: opened at once once start-up permits it (not awaited), else kept, replacing an
    // earlier kept request.
    void Request(const QStringList &arguments);
    // Opens one file; a failure is logged and goes no further.
    QCoro::Task<void> OpenAsync(QString filePath);

    const std::optional<QString> &PendingFilePath() const { return m_PendingFilePath; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ProductIdentity m_Product;
    OpenFunction m_OpenWorkspaceFile;
    Platform::Logger m_Logger;
    QPointer<QWidget> m_MainWindow;
    std::optional<QString> m_PendingFilePath;
    bool m_StartupPermitted = false;
};

} // namespace Qv::AppShell::Views
