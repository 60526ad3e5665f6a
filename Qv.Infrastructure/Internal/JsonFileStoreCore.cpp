#include "JsonFileStoreCore.h"

#include "../JsonFileStore.h"

#include <Qv.Platform/Cancellation.h>
#include <Qv.Platform/Exceptions.h>

#include <QFileInfo>

namespace Qv::Infrastructure::Internal {

using namespace Qv::Platform;
using namespace std::chrono_literals;

namespace {

constexpr int MaxLoadAttempts = 3;
constexpr int MaxBackupAttempts = 3;

} // namespace

JsonFileStoreCore::JsonFileStoreCore(QString filePath, Qv::Platform::Logger logger,
                                     std::shared_ptr<IFileOperations> files,
                                     std::shared_ptr<IClock> clock)
    : m_FilePath(std::move(filePath))
    , m_Logger(std::move(logger))
    , m_Files(files)
    , m_Clock(clock)
    , m_Writer(files, clock)
{
    if (m_FilePath.isEmpty())
        throw ArgumentNullError(QStringLiteral("filePath"));
}

JsonFileStoreCore::Outcome JsonFileStoreCore::Attempt(const Consume &consume, bool mayRetry,
                                                      std::exception_ptr &retryError)
{
    enum class Problem { None, Malformed, Unreadable, Inaccessible } problem = Problem::None;
    std::exception_ptr error;
    try {
        if (!m_Files->FileExists(m_FilePath)) {
            m_LastLoadDegraded = false;
            return Outcome::Done;
        }
        if (m_Files->FileSize(m_FilePath) > JsonFileStoreMaxDocumentBytes) {
            m_Logger.LogWarning(
                QStringLiteral("JSON file '%1' is larger than %2 MiB; treating it as absent")
                    .arg(m_FilePath)
                    .arg(JsonFileStoreMaxDocumentBytes / (1024 * 1024)));
            m_LastLoadDegraded = true;
            return Outcome::Done;
        }
        const auto file = m_Files->OpenForReading(m_FilePath, JsonFileStoreMaxDocumentBytes, {});
        char first = 0;
        if (file->Read(&first, 1) == 0) {
            m_Logger.LogWarning(
                QStringLiteral("JSON file '%1' is empty; treating it as absent").arg(m_FilePath));
            m_LastLoadDegraded = false;
            return Outcome::Done;
        }
        file->Rewind();
        try {
            consume(*file);
        } catch (const JsonError &) {
            problem = Problem::Malformed;
            error = std::current_exception();
        } catch (const FormatError &) {
            problem = Problem::Malformed;
            error = std::current_exception();
        } catch (const InvalidDataError &) {
            problem = Problem::Malformed;
            error = std::current_exception();
        } catch (const OverflowError &) {
            problem = Problem::Malformed;
            error = std::current_exception();
        } catch (const ArgumentError &) {
            problem = Problem::Malformed;
            error = std::current_exception();
        }
        if (problem == Problem::None) {
            m_LastLoadDegraded = false;
            return Outcome::Done;
        }
    } catch (const IOError &) {
        problem = Problem::Unreadable;
        error = std::current_exception();
    } catch (const UnauthorizedAccessError &) {
        problem = Problem::Inaccessible;
        error = std::current_exception();
    }
    if (mayRetry && problem != Problem::Malformed) {
        retryError = error;
        return Outcome::Retry;
    }
    const char *text = problem == Problem::Malformed
                           ? "JSON file '%1' is malformed; treating it as absent"
                       : problem == Problem::Unreadable
                           ? "JSON file '%1' could not be read; treating it as absent"
                           : "JSON file '%1' is inaccessible; treating it as absent";
    m_Logger.LogWarning(QString::fromLatin1(text).arg(m_FilePath), error);
    m_LastLoadDegraded = true;
    return Outcome::Done;
}

void JsonFileStoreCore::Load(const Consume &consume)
{
    std::exception_ptr unused;
    Attempt(consume, false, unused);
}

QCoro::Task<void> JsonFileStoreCore::LoadAsync(Consume consume, std::stop_token token)
{
    for (int attempt = 1;; ++attempt) {
        ThrowIfCancellationRequested(token);
        std::exception_ptr retryError;
        const Consume observed = [&](FileSystem::FileReader &file) {
            ThrowIfCancellationRequested(token);
            consume(file);
        };
        if (Attempt(observed, attempt < MaxLoadAttempts, retryError) == Outcome::Done)
            co_return;
        auto pause = m_Clock->Delay(std::chrono::milliseconds(100 * attempt), token);
        co_await std::move(pause);
    }
}

QCoro::Task<void> JsonFileStoreCore::BackUpAsync(std::stop_token token)
{
    const QString backup = BackupFilePath();
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            if (m_Files->FileExists(m_FilePath)) {
                // Written atomically, so that a failed copy leaves an older backup whole.
                auto copying = m_Writer.WriteOnceAsync(
                    backup, [this](QIODevice &stream) -> QCoro::Task<void> {
                        m_Files->ReadInto(m_FilePath, stream);
                        co_return;
                    });
                co_await std::move(copying);
                m_Logger.LogWarning(
                    QStringLiteral("JSON file '%1' was unusable when last loaded; backed it up "
                                   "to '%2' before overwriting")
                        .arg(m_FilePath, backup));
            }
            m_LastLoadDegraded = false;
            co_return;
        } catch (const IOError &) {
            failure = std::current_exception();
        } catch (const UnauthorizedAccessError &) {
            failure = std::current_exception();
        }
        if (attempt < MaxBackupAttempts) {
            auto pause = m_Clock->Delay(std::chrono::milliseconds(100 * attempt), token);
            co_await std::move(pause);
            continue;
        }
        m_Logger.LogWarning(QStringLiteral("JSON file '%1' could not be backed up before "
                                           "overwriting a degraded load; the save is refused")
                                .arg(m_FilePath),
                            failure);
        throw IOError(QStringLiteral("'%1' was not overwritten, because it could not first be "
                                     "backed up to '%2': %3")
                          .arg(m_FilePath, backup, MessageOf(failure)),
                      failure);
    }
}

QCoro::Task<void> JsonFileStoreCore::SaveAsync(std::function<QByteArray()> serialize,
                                               std::stop_token token)
{
    const QString folder = QFileInfo(m_FilePath).path();
    if (!folder.isEmpty() && folder != QStringLiteral("."))
        m_Files->CreateDirectories(folder);
    if (m_LastLoadDegraded) {
        auto backup = BackUpAsync(token);
        co_await std::move(backup);
    }
    AtomicFileWriter::WriteCallback write
        = [serialize = std::move(serialize)](QIODevice &stream) -> QCoro::Task<void> {
        AtomicFileWriter::WriteAll(stream, serialize());
        co_return;
    };
    auto writing = m_Writer.WriteAsync(m_FilePath, std::move(write));
    co_await std::move(writing);
}

} // namespace Qv::Infrastructure::Internal
