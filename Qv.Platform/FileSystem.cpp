#include "FileSystem.h"

#include "Cancellation.h"
#include "Exceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtGlobal>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Qv::Platform::FileSystem {

namespace {

namespace fs = std::filesystem;

constexpr qsizetype MaxFileNameBytes = 255;

fs::path ToPath(const QString &path)
{
#if defined(Q_OS_WIN)
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

bool ParentExists(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

QString CauseOf(const std::error_code &error)
{
    QString cause = QString::fromLocal8Bit(error.message().c_str());
    if (cause.isEmpty())
        cause = QStringLiteral("system error %1").arg(error.value());
    return cause;
}

QString MessageFor(const std::error_code &error, const char *action, const QString &shown)
{
    return QStringLiteral("Could not %1 '%2': %3.")
        .arg(QLatin1String(action), shown, CauseOf(error));
}

// Turns a system error into the program's error types. path is the file the call acted on (for
// telling a missing folder from a missing file); shown is the one the message names.
[[noreturn]] void Fail(const std::error_code &error, const char *action, const QString &path,
                       const QString &shown)
{
    const QString message = MessageFor(error, action, shown);
#if defined(Q_OS_WIN)
    const int code = error.value();
    const bool notFound = code == ErrorCodes::FileNotFound;
    const bool dirNotFound = code == ErrorCodes::PathNotFound;
    const bool tooLong = code == ErrorCodes::FilenameTooLong;
    const bool denied = code == ErrorCodes::AccessDenied;
#else
    const int err = error.value();
    int code = -err;
    bool notFound = false;
    bool dirNotFound = false;
    const bool tooLong = err == ENAMETOOLONG;
    const bool denied = err == EACCES || err == EPERM || err == EROFS;
    if (err == ENOENT) {
        dirNotFound = !ParentExists(path);
        notFound = !dirNotFound;
    } else if (err == ENOTDIR) {
        dirNotFound = true;
    } else if (err == EEXIST) {
        code = ErrorCodes::AlreadyExists;
    } else if (err == EBUSY || err == ETXTBSY) {
        code = ErrorCodes::SharingViolation;
    } else if (err == EWOULDBLOCK) {
        code = ErrorCodes::LockViolation;
    }
    if (notFound)
        code = ErrorCodes::FileNotFound;
    if (dirNotFound)
        code = ErrorCodes::PathNotFound;
    if (tooLong)
        code = ErrorCodes::FilenameTooLong;
#endif
    if (denied)
        throw UnauthorizedAccessError(message);
    if (notFound)
        throw FileNotFoundError(message, nullptr, code);
    if (dirNotFound)
        throw DirectoryNotFoundError(message, nullptr, code);
    if (tooLong)
        throw PathTooLongError(message, nullptr, code);
    throw IOError(message, nullptr, code);
}

[[noreturn]] void Fail(const std::error_code &error, const char *action, const QString &path)
{
    Fail(error, action, path, path);
}

// Bytes read at a time: large enough that a read costs little beside the copy, small enough
// that a stop is noticed at once.
constexpr qsizetype ReadChunkBytes = qsizetype(1) << 20;

[[noreturn]] void FailNotAFile(const QString &path, const char *kind)
{
    throw IOError(QStringLiteral("Could not read '%1': it is %2, not a file.")
                      .arg(path, QLatin1String(kind)));
}

[[noreturn]] void FailTooLarge(const QString &path, qint64 maxBytes)
{
    throw InvalidDataError(QStringLiteral("The file '%1' is larger than %2 and cannot be opened.")
                               .arg(path, QLocale::c().formattedDataSize(maxBytes, 1)));
}

#if !defined(Q_OS_UNIX)
// Opens the file for reading, failing as Fail does where Qt tells the cause.
void OpenForReading(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        FailNotAFile(file.fileName(), info.isDir() ? "a folder" : "a special file");
    if (file.open(QIODevice::ReadOnly))
        return;
    const QString path = file.fileName();
    if (!QFileInfo::exists(path))
        Fail(std::make_error_code(std::errc::no_such_file_or_directory), "read", path);
    const QString message
        = QStringLiteral("Could not read '%1': %2.").arg(path, file.errorString());
    if (file.error() == QFileDevice::PermissionsError)
        throw UnauthorizedAccessError(message);
    throw IOError(message);
}
#endif

#if defined(Q_OS_UNIX)

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

const char *KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

// Opens a regular file for reading and tells its size. Opened without waiting: a named pipe
// with no writer would hold the open forever, and what is no regular file is refused anyway.
int OpenRegularFile(const QString &path, qint64 &size)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        Fail(LastError(), "read", path);
    struct stat info
    { };
    if (::fstat(fd, &info) != 0) {
        const std::error_code error = LastError();
        ::close(fd);
        Fail(error, "read", path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        FailNotAFile(path, KindOf(info.st_mode));
    }
    size = qint64(info.st_size);
    return fd;
}

// A file written through the system calls themselves, so that a short or failed write reports
// the system's cause (QFile reports a write cut short by a full disk as "Unknown error").
class NativeFile final : public QIODevice
{
public:
    NativeFile(int fd, QString path, QString reportAs)
        : m_Fd(fd)
        , m_Path(std::move(path))
        , m_ReportAs(std::move(reportAs))
    {
        QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }

    ~NativeFile() override
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }

    bool isSequential() const override { return true; }

    void close() override
    {
        if (m_Fd >= 0) {
            WriteOut();
            ::close(std::exchange(m_Fd, -1));
        }
        QIODevice::close();
    }

    void Commit()
    {
        if (m_Fd < 0)
            return;
        if (!WriteOut())
            Fail(m_Failure, "write", m_Path, m_ReportAs);
        // A crash after the rename must not leave an empty file behind.
        if (::fsync(m_Fd) != 0)
            Fail(LastError(), "write", m_Path, m_ReportAs);
        const int fd = std::exchange(m_Fd, -1);
        QIODevice::close();
        if (::close(fd) != 0)
            Fail(LastError(), "write", m_Path, m_ReportAs);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!WriteOut())
            return -1;
        for (;;) {
            const ssize_t n = ::read(m_Fd, data, std::size_t(maxSize));
            if (n >= 0)
                return n;
            if (errno != EINTR) {
                Remember(LastError());
                return -1;
            }
        }
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_Failure)
            return -1;
        // A large piece (a streamed document writes a mebibyte at a time) goes out as it is.
        if (m_Buffer.isEmpty() && size >= BufferSize)
            return WriteOut(data, qsizetype(size)) ? size : -1;
        m_Buffer.append(data, qsizetype(size));
        if (m_Buffer.size() >= BufferSize && !WriteOut())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype BufferSize = 4096;

    bool WriteOut()
    {
        if (!WriteOut(m_Buffer.constData(), m_Buffer.size()))
            return false;
        m_Buffer.clear();
        return true;
    }

    bool WriteOut(const char *next, qsizetype left)
    {
        if (m_Failure)
            return false;
        while (left > 0) {
            const ssize_t n = ::write(m_Fd, next, std::size_t(left));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                Remember(LastError());
                return false;
            }
            next += n;
            left -= qsizetype(n);
        }
        return true;
    }

    void Remember(const std::error_code &error)
    {
        m_Failure = error;
        setErrorString(MessageFor(error, "write", m_ReportAs));
    }

    int m_Fd;
    QString m_Path;
    QString m_ReportAs;
    QByteArray m_Buffer;
    std::error_code m_Failure;
};

#endif

} // namespace

bool IsFile(const QString &path)
{
    std::error_code error;
    const auto status = fs::status(ToPath(path), error);
    return !error && fs::is_regular_file(status);
}

std::unique_ptr<QIODevice> CreateNew(const QString &path, const QString &reportAs)
{
#if defined(Q_OS_UNIX)
    // O_EXCL refuses whatever is at the path, a symbolic link included.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        Fail(LastError(), "write", path, reportAs);
    // Held while open: a writer in another process that looks for abandoned files of this name
    // finds it held. Released by the system when the writer ends, however it ends.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return std::make_unique<NativeFile>(fd, path, reportAs);
#else
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        if (!ParentExists(path))
            throw DirectoryNotFoundError(
                QStringLiteral("Could not write '%1': the folder does not exist.").arg(reportAs),
                nullptr, ErrorCodes::PathNotFound);
        throw IOError(
            QStringLiteral("Could not write '%1': %2.").arg(reportAs, file->errorString()));
    }
    return file;
#endif
}

void Commit(QIODevice &device)
{
#if defined(Q_OS_UNIX)
    if (auto *native = dynamic_cast<NativeFile *>(&device)) {
        native->Commit();
        return;
    }
#endif
    auto *file = qobject_cast<QFile *>(&device);
    if (file && !file->flush())
        throw IOError(
            QStringLiteral("Could not write '%1': %2.").arg(file->fileName(), file->errorString()));
    device.close();
}

void Replace(const QString &source, const QString &target)
{
#if defined(Q_OS_UNIX)
    struct stat info
    { };
    const QByteArray nativeTarget = QFile::encodeName(target);
    const QByteArray nativeSource = QFile::encodeName(source);
    if (::stat(nativeTarget.constData(), &info) != 0)
        Fail(LastError(), "replace", target);
    if (::chmod(nativeSource.constData(), info.st_mode & 07777) != 0)
        Fail(LastError(), "replace", source, target);
    if (::rename(nativeSource.constData(), nativeTarget.constData()) != 0)
        Fail(LastError(), "replace", target);
#else
    std::error_code error;
    fs::rename(ToPath(source), ToPath(target), error);
    if (error)
        Fail(error, "replace", target);
#endif
}

void MoveNoReplace(const QString &source, const QString &target)
{
#if defined(Q_OS_UNIX)
    const QByteArray s = QFile::encodeName(source);
    const QByteArray t = QFile::encodeName(target);
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, s.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS)
        Fail(LastError(), "create", target);
#endif
    // Where the file system cannot rename without replacing, link and unlink do the same.
    if (::link(s.constData(), t.constData()) != 0)
        Fail(LastError(), "create", target);
    ::unlink(s.constData());
#else
    if (IsFile(target) || QFileInfo::exists(target))
        Fail(std::make_error_code(std::errc::file_exists), "create", target);
    std::error_code error;
    fs::rename(ToPath(source), ToPath(target), error);
    if (error)
        Fail(error, "create", target);
#endif
}

void Remove(const QString &path)
{
    std::error_code error;
    fs::remove(ToPath(path), error);
    if (error && error != std::errc::no_such_file_or_directory)
        Fail(error, "delete", path);
}

qint64 FileSize(const QString &path)
{
    return QFileInfo(path).size();
}

namespace {

#if defined(Q_OS_UNIX)

class NativeFileReader final : public FileReader
{
public:
    NativeFileReader(QString path, qint64 maxBytes, std::stop_token token)
        : m_Path(std::move(path))
        , m_MaxBytes(maxBytes)
        , m_Token(std::move(token))
    {
        qint64 size = 0;
        m_Fd = OpenRegularFile(m_Path, size);
        if (size > m_MaxBytes) {
            ::close(m_Fd);
            FailTooLarge(m_Path, m_MaxBytes);
        }
    }
    NativeFileReader(const NativeFileReader &) = delete;
    NativeFileReader &operator=(const NativeFileReader &) = delete;
    ~NativeFileReader() override { ::close(m_Fd); }

    std::size_t Read(char *buffer, std::size_t maxBytes) override
    {
        ThrowIfCancellationRequested(m_Token);
        // One byte past the limit is asked for, so that a file that grew is noticed.
        const auto want = std::size_t(std::min<qint64>(
            qint64(std::min(maxBytes, std::size_t(ReadChunkBytes))), m_MaxBytes + 1 - m_Consumed));
        for (;;) {
            const ssize_t n = ::read(m_Fd, buffer, want);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                Fail(LastError(), "read", m_Path);
            }
            m_Consumed += qint64(n);
            if (m_Consumed > m_MaxBytes)
                FailTooLarge(m_Path, m_MaxBytes);
            return std::size_t(n);
        }
    }

    void Rewind() override
    {
        if (::lseek(m_Fd, 0, SEEK_SET) != 0)
            Fail(LastError(), "read", m_Path);
        m_Consumed = 0;
    }

private:
    QString m_Path;
    qint64 m_MaxBytes;
    std::stop_token m_Token;
    int m_Fd = -1;
    qint64 m_Consumed = 0;
};

#else

class QtFileReader final : public FileReader
{
public:
    QtFileReader(const QString &path, qint64 maxBytes, std::stop_token token)
        : m_File(path)
        , m_MaxBytes(maxBytes)
        , m_Token(std::move(token))
    {
        OpenForReading(m_File);
        if (m_File.size() > m_MaxBytes)
            FailTooLarge(path, m_MaxBytes);
    }

    std::size_t Read(char *buffer, std::size_t maxBytes) override
    {
        ThrowIfCancellationRequested(m_Token);
        const qint64 want = std::min<qint64>(
            qint64(std::min(maxBytes, std::size_t(ReadChunkBytes))), m_MaxBytes + 1 - m_Consumed);
        const qint64 n = m_File.read(buffer, want);
        if (n < 0)
            throw IOError(QStringLiteral("Could not read '%1': %2.")
                              .arg(m_File.fileName(), m_File.errorString()));
        m_Consumed += n;
        if (m_Consumed > m_MaxBytes)
            FailTooLarge(m_File.fileName(), m_MaxBytes);
        return std::size_t(n);
    }

    void Rewind() override
    {
        if (!m_File.seek(0))
            throw IOError(QStringLiteral("Could not read '%1': %2.")
                              .arg(m_File.fileName(), m_File.errorString()));
        m_Consumed = 0;
    }

private:
    QFile m_File;
    qint64 m_MaxBytes;
    std::stop_token m_Token;
    qint64 m_Consumed = 0;
};

#endif

} // namespace

std::unique_ptr<FileReader> OpenForReading(const QString &path, qint64 maxBytes,
                                           std::stop_token token)
{
    ThrowIfCancellationRequested(token);
#if defined(Q_OS_UNIX)
    return std::make_unique<NativeFileReader>(path, maxBytes, std::move(token));
#else
    return std::make_unique<QtFileReader>(path, maxBytes, std::move(token));
#endif
}

QByteArray ReadToEnd(FileReader &file)
{
    QByteArray bytes;
    QByteArray piece(ReadChunkBytes, Qt::Uninitialized);
    while (const std::size_t n = file.Read(piece.data(), std::size_t(piece.size())))
        bytes.append(piece.constData(), qsizetype(n));
    return bytes;
}

void ReadInto(const QString &path, QIODevice &target)
{
    QFile source(path);
#if defined(Q_OS_UNIX)
    qint64 size = 0;
    const int fd = OpenRegularFile(path, size);
    if (!source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw IOError(QStringLiteral("Could not read '%1': %2.").arg(path, source.errorString()));
    }
#else
    OpenForReading(source);
#endif
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(chunk.data(), chunk.size());
        if (n < 0)
            throw IOError(
                QStringLiteral("Could not read '%1': %2.").arg(path, source.errorString()));
        if (n == 0)
            return;
        if (target.write(chunk.constData(), n) != n)
            throw IOError(target.errorString());
    }
}

void CreateDirectories(const QString &path)
{
    std::error_code error;
    fs::create_directories(ToPath(path), error);
    if (error)
        Fail(error, "create the folder", path);
}

QStringList EntryNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

bool TryRemoveAbandoned(const QString &path, std::chrono::seconds minAge)
{
#if defined(Q_OS_UNIX)
    const QByteArray native = QFile::encodeName(path);
    const int fd
        = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info
    { };
    bool removed = false;
    // The age also covers the moment between a writer's creation of the file and its lock.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && std::chrono::seconds(::time(nullptr) - info.st_mtime) >= minAge
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Deleted only while it is still the file that was found unheld at the path.
        struct stat now
        { };
        removed = ::lstat(native.constData(), &now) == 0 && now.st_ino == info.st_ino
                  && now.st_dev == info.st_dev && ::unlink(native.constData()) == 0;
    }
    ::close(fd);
    return removed;
#else
    // A writer keeps its file open without sharing deletion, so a held file cannot be deleted.
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink()
        || info.lastModified().secsTo(QDateTime::currentDateTime()) < minAge.count())
        return false;
    return QFile::remove(path);
#endif
}

QString ResolveSymbolicLinks(const QString &path)
{
    QString current = path;
#if defined(Q_OS_UNIX)
    // The system's own limit on links followed in one path.
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray native = QFile::encodeName(current);
        struct stat info
        { };
        if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(native.constData(), target.data(), std::size_t(target.size()));
        if (n < 0)
            Fail(LastError(), "follow the link", current, path);
        target.truncate(qsizetype(n));
        const QString next = QFile::decodeName(target);
        current = QFileInfo(next).isAbsolute()
                      ? next
                      : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
    }
    Fail(std::make_error_code(std::errc::too_many_symbolic_link_levels), "follow the link", path);
#else
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    Fail(std::make_error_code(std::errc::too_many_symbolic_link_levels), "follow the link", path);
#endif
}

bool FileNameFits(const QString &name)
{
#if defined(Q_OS_WIN)
    return name.size() <= MaxFileNameBytes;
#else
    return QFile::encodeName(name).size() <= MaxFileNameBytes;
#endif
}

} // namespace Qv::Platform::FileSystem
