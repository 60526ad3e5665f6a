#include "AtomicFileWriter.h"

#include <Qv.Platform/Exceptions.h>

#include <QDir>
#include <QFileInfo>

#include <random>

namespace Qv::Infrastructure {

using namespace Qv::Platform;

namespace {

// The random part of a temporary name: eight characters, a dot and three more.
constexpr qsizetype RandomHeadChars = 8;
constexpr qsizetype RandomTailChars = 3;
const QString TempExtension = QStringLiteral(".tmp");
// "." + the random part + ".tmp".
const qsizetype TempSuffixChars = 1 + RandomHeadChars + 1 + RandomTailChars + TempExtension.size();

bool IsRandomChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// The target's name as its temporary names begin with it: cut short where the whole name would
// be too long for the system.
QString TempStem(const QString &target)
{
    const QString name = QFileInfo(target).fileName();
    const QString room(TempSuffixChars, u'x');
    QString kept = name;
    while (!kept.isEmpty() && !Qv::Platform::FileSystem::FileNameFits(kept + room))
        kept.chop(kept.size() > 1 && kept.back().isLowSurrogate() ? 2 : 1);
    return kept;
}

} // namespace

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
    QString suffix = QStringLiteral(".");
    for (qsizetype i = 0; i < RandomHeadChars + RandomTailChars; ++i) {
        if (i == RandomHeadChars)
            suffix += QLatin1Char('.');
        suffix += QLatin1Char(alphabet[pick(generator)]);
    }
    suffix += TempExtension;
    const QString name = QFileInfo(target).fileName();
    return target.left(target.size() - name.size()) + TempStem(target) + suffix;
}

bool AtomicFileWriter::IsTempNameOf(const QString &target, const QString &fileName)
{
    const QString stem = TempStem(target);
    if (fileName.size() != stem.size() + TempSuffixChars || !fileName.startsWith(stem)
        || !fileName.endsWith(TempExtension))
        return false;
    const QStringView random
        = QStringView(fileName).mid(stem.size(), TempSuffixChars - TempExtension.size());
    for (qsizetype i = 0; i < random.size(); ++i) {
        const bool dot = i == 0 || i == 1 + RandomHeadChars;
        if (dot ? random[i] != u'.' : !IsRandomChar(random[i]))
            return false;
    }
    return true;
}

void AtomicFileWriter::RemoveAbandonedTempFiles(const QString &target) const
{
    // Best effort: a save never fails for what it could not clear away.
    try {
        const QString folder = QFileInfo(target).absolutePath();
        for (const QString &name : m_Files->EntryNames(folder)) {
            if (IsTempNameOf(target, name))
                m_Files->TryDeleteAbandoned(QDir(folder).filePath(name), AbandonedAge);
        }
    } catch (...) { }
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

void AtomicFileWriter::WriteAll(QIODevice &stream, const QByteArray &bytes)
{
    if (stream.write(bytes) != bytes.size())
        throw IOError(stream.errorString());
}

AtomicFileWriter::WriteCallback AtomicFileWriter::Bytes(QByteArray bytes)
{
    return [bytes = std::move(bytes)](QIODevice &stream) -> QCoro::Task<void> {
        WriteAll(stream, bytes);
        co_return;
    };
}

QCoro::Task<void> AtomicFileWriter::WriteOnceAsync(QString path, WriteCallback write) const
{
    // A link stays a link: the file it leads to is the one replaced.
    const QString target = m_Files->ResolveSymbolicLinks(path);
    const QString temp = MakeTempPath(target);
    std::exception_ptr failure;
    bool created = false;
    try {
        auto stream = m_Files->CreateForWriting(temp, path);
        created = true;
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

        if (m_Files->FileExists(target)) {
            m_Files->ReplaceFile(temp, target);
        } else {
            try {
                m_Files->MoveFileNoReplace(temp, target);
            } catch (const IOError &) {
                // Another writer created the file in between: replace it instead.
                if (!m_Files->FileExists(target))
                    throw;
                m_Files->ReplaceFile(temp, target);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever is at the temporary name when its creation failed is not ours to delete.
    if (created)
        TryDeleteTempFile(temp);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> AtomicFileWriter::WriteAsync(QString path, WriteCallback write) const
{
    if (!write)
        throw ArgumentNullError(QStringLiteral("write"));
    try {
        RemoveAbandonedTempFiles(m_Files->ResolveSymbolicLinks(path));
    } catch (...) {
        // The attempt meets the same trouble and reports it.
    }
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
