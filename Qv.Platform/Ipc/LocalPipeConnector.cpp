#include "LocalPipeConnector.h"

#include "Internal/NativePipe.h"

#include <Qv.Platform/Exceptions.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Qv::Platform::Ipc {

namespace {

using Internal::NativePipe;
using Internal::NativePipeError;
using Internal::NativePipeStatus;

QString Describe(const NativePipeStatus &status)
{
    return QStringLiteral("%1 failed: %2")
        .arg(QString::fromUtf8(status.Operation),
             QString::fromStdString(NativePipe::ErrorText(status.SystemCode)));
}

// Turns a failed native call into the exception kinds of IPipeConnector.
[[noreturn]] void Throw(const NativePipeStatus &status, const QString &address)
{
    switch (status.Error) {
    case NativePipeError::TimedOut:
        throw TimeoutError(QStringLiteral("No pipe server accepted at %1 in time.").arg(address));
    case NativePipeError::AccessDenied:
        throw UnauthorizedAccessError(
            QStringLiteral("The pipe server at %1 does not belong to this user.").arg(address));
    case NativePipeError::Canceled:
        throw OperationCanceledError();
    case NativePipeError::Io:
    case NativePipeError::None:
        break;
    }
#ifdef Q_OS_WIN
    const int errorCode = int(status.SystemCode);
#else
    const int errorCode = -int(status.SystemCode);
#endif
    throw IOError(QStringLiteral("Pipe %1: %2").arg(address, Describe(status)), nullptr, errorCode);
}

class LocalPipeConnection final : public IPipeConnection
{
public:
    LocalPipeConnection(NativePipe pipe, QString address)
        : m_Pipe(std::move(pipe))
        , m_Address(std::move(address))
    { }

    void WriteAll(const QByteArray &bytes, std::stop_token token) override
    {
        const NativePipeStatus status
            = m_Pipe.WriteAll(bytes.constData(), std::size_t(bytes.size()), token);
        if (status.Error != NativePipeError::None)
            Throw(status, m_Address);
    }

    std::optional<std::int64_t> ServerProcessId() const override
    {
        return m_Pipe.ServerProcessId();
    }

private:
    NativePipe m_Pipe;
    QString m_Address;
};

} // namespace

LocalPipeConnector::LocalPipeConnector(QString folder, std::optional<std::uint32_t> expectedPeerUid)
    : m_Folder(folder.isEmpty() ? DefaultFolder() : std::move(folder))
    , m_ExpectedPeerUid(expectedPeerUid)
{ }

QString LocalPipeConnector::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString LocalPipeConnector::AddressOf(const QString &pipeName) const
{
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\pipe\\") + pipeName;
#else
    return QDir(m_Folder).filePath(pipeName);
#endif
}

std::unique_ptr<IPipeConnection> LocalPipeConnector::Connect(const QString &pipeName,
                                                             std::chrono::milliseconds timeout,
                                                             std::stop_token token)
{
    // A name is one path element, so that it cannot reach outside the folder.
    if (pipeName.isEmpty() || pipeName.contains(QLatin1Char('/'))
        || pipeName.contains(QLatin1Char('\\')) || pipeName == QLatin1String(".")
        || pipeName == QLatin1String(".."))
        throw ArgumentError(QStringLiteral("\"%1\" is not a pipe name.").arg(pipeName),
                            QStringLiteral("pipeName"));
    const QString address = AddressOf(pipeName);
#ifdef Q_OS_WIN
    const std::string native = pipeName.toStdString();
#else
    const std::string native = QFile::encodeName(address).toStdString();
#endif
    NativePipeStatus status;
    NativePipe pipe = NativePipe::Connect(native, std::chrono::steady_clock::now() + timeout, token,
                                          {m_ExpectedPeerUid}, status);
    if (status.Error != NativePipeError::None)
        Throw(status, address);
    return std::make_unique<LocalPipeConnection>(std::move(pipe), address);
}

} // namespace Qv::Platform::Ipc
