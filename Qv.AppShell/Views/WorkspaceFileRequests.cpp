#include "WorkspaceFileRequests.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>

namespace Qv::AppShell::Views {

WorkspaceFileRequests::WorkspaceFileRequests(ProductIdentity product,
                                             OpenFunction openWorkspaceFile,
                                             Platform::Logger logger, QWidget *mainWindow,
                                             QObject *parent)
    : QObject(parent)
    , m_Product(std::move(product))
    , m_OpenWorkspaceFile(std::move(openWorkspaceFile))
    , m_Logger(std::move(logger))
    , m_MainWindow(mainWindow)
{
    if (!m_OpenWorkspaceFile)
        throw Platform::ArgumentNullError(QStringLiteral("openWorkspaceFile"));
}

void WorkspaceFileRequests::Listen(const QStringList &arguments, QObject *activationSource)
{
    Request(arguments);
    if (activationSource)
        activationSource->installEventFilter(this);
}

QCoro::Task<void> WorkspaceFileRequests::StartupPermittedAsync()
{
    m_StartupPermitted = true;
    if (!m_PendingFilePath)
        co_return;
    const QString filePath = *std::exchange(m_PendingFilePath, std::nullopt);
    auto opening = OpenAsync(filePath);
    co_await std::move(opening);
}

void WorkspaceFileRequests::Request(const QStringList &arguments)
{
    const QString extension = m_Product.WorkspaceFileExtension();
    for (const QString &argument : arguments) {
        if (!argument.endsWith(extension, Qt::CaseInsensitive))
            continue;
        const QString filePath = QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
        if (m_StartupPermitted)
            Platform::Async::FireAndForget(OpenAsync(filePath));
        else
            m_PendingFilePath = filePath;
        return;
    }
}

QCoro::Task<void> WorkspaceFileRequests::OpenAsync(QString filePath)
{
    if (m_MainWindow && m_MainWindow->isMinimized())
        m_MainWindow->setWindowState(Qt::WindowNoState);
    const Platform::Logger logger = m_Logger;
    try {
        auto opening = m_OpenWorkspaceFile(filePath);
        co_await std::move(opening);
    } catch (...) {
        logger.LogError(QStringLiteral("Opening the workspace file ") + filePath
                            + QStringLiteral(" failed"),
                        std::current_exception());
    }
}

bool WorkspaceFileRequests::eventFilter(QObject *watched, QEvent *event)
{
    // A file the operating system asks the running program to open is one more request.
    if (event->type() == QEvent::FileOpen) {
        const QString file = static_cast<QFileOpenEvent *>(event)->file();
        if (!file.isEmpty())
            Request({file});
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Qv::AppShell::Views
