#include "AtomicFileWriter.h"

#include <Qv.Platform/Exceptions.h>

#include <random>

namespace Qv::Infrastructure {

using namespace Qv::Platform;

AtomicFileWriter::AtomicFileWriter(std::shared_ptr<IFileOperations> files,
                                   std::shared_ptr<IClock> clock)
    : m_Files(std::move(files))
    , m_Clock(std::move(clock))
{
    if (!m_Files)
        throw ArgumentNullError(QStringLiteral("files"));
    if (!m_Clock)
        throw ArgumentNullError(QStringLiteral("clock"));
}

QString AtomicFileWriter::MakeTempPath(const QString &target)
{
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
    QString name;
    for (int i = 0; i < 11; ++i) {
        if (i == 8)
            name += QLatin1Char('.');
        name += QLatin1Char(alphabet[pick(generator)]);
    }
    return target + QLatin1Char('.') + name + QStringLiteral(".tmp");
}

bool AtomicFileWriter::IsTransient(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileNotFoundError &) {
        // The target can vanish between the existence test and the replace.
        return true;
    } catch (const DirectoryNotFoundError &) {
        return false;
    } catch (const PathTooLongError &) {
        return false;
    } catch (const IOError &e) {
        switch (e.ErrorCode()) {
        case FileErrorCodes::SharingViolation:
        case FileErrorCodes::LockViolation:
        case FileErrorCodes::AlreadyExists:
        case FileErrorCodes::UnableToRemoveReplaced:
        case FileErrorCodes::UnableToMoveReplacement:
        case FileErrorCodes::UnableToMoveReplacement2:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

void AtomicFileWriter::TryDeleteTempFile(const QString &path) const
{
    try {
        m_Files->DeleteFile(path);
    } catch (const IOError &) {
    } catch (const UnauthorizedAccessError &) { }
}

AtomicFileWriter::WriteCallback AtomicFileWriter::Bytes(QByteArray bytes)
{
    return [bytes = std::move(bytes)](QIODevice &stream) -> QCoro::Task<void> {
        if (stream.write(bytes) != bytes.size())
            throw IOError(stream.errorString());
        co_return;
    };
}

QCoro::Task<void> AtomicFileWriter::WriteOnceAsync(QString path, WriteCallback write) const
{
    const QString temp = MakeTempPath(path);
    std::exception_ptr failure;
    try {
        auto stream = m_Files->CreateForWriting(temp);
        std::exception_ptr writeFailure;
        try {
            auto writing = write(*stream);
            co_await std::move(writing);
        } catch (...) {
            writeFailure = std::current_exception();
        }
        // Closed in every case; the write's own failure is the one that goes on.
        try {
            m_Files->CloseWritten(*stream);
        } catch (...) {
            if (!writeFailure)
                writeFailure = std::current_exception();
        }
        stream.reset();
        if (writeFailure)
            std::rethrow_exception(writeFailure);

        if (m_Files->FileExists(path)) {
            m_Files->ReplaceFile(temp, path);
        } else {
            try {
                m_Files->MoveFileNoReplace(temp, path);
            } catch (const IOError &) {
                // Another writer created the file in between: replace it instead.
                if (!m_Files->FileExists(path))
                    throw;
                m_Files->ReplaceFile(temp, path);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    TryDeleteTempFile(temp);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> AtomicFileWriter::WriteAsync(QString path, WriteCallback write) const
{
    if (!write)
        throw ArgumentNullError(QStringLiteral("write"));
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            auto once = WriteOnceAsync(path, write);
            co_await std::move(once);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (attempt >= MaxAttempts || !IsTransient(failure))
            std::rethrow_exception(failure);
        // The pauses are not cancellable: a save that has begun finishes or fails.
        auto pause = m_Clock->Delay(std::chrono::milliseconds(100 * attempt));
        co_await std::move(pause);
    }
}

} // namespace Qv::Infrastructure
