#include "FileOperations.h"

#include <Qv.Platform/Exceptions.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Qv::Infrastructure {

using namespace Qv::Platform;
namespace fs = std::filesystem;

namespace {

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
    const QFileInfo info(path);
    return QFileInfo(info.absolutePath()).isDir();
}

// Turns a system error into the program's error types; path names the file for the message and
// for telling a missing folder from a missing file.
[[noreturn]] void Throw(const std::error_code &error, const QString &path)
{
    const QString system = QString::fromLocal8Bit(error.message().c_str());
#if defined(Q_OS_WIN)
    const int code = error.value();
    const bool notFound = code == FileErrorCodes::FileNotFound;
    const bool dirNotFound = code == FileErrorCodes::PathNotFound;
    const bool tooLong = code == FileErrorCodes::FilenameTooLong;
    const bool denied = code == FileErrorCodes::AccessDenied;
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
        code = FileErrorCodes::AlreadyExists;
    } else if (err == EBUSY || err == ETXTBSY) {
        code = FileErrorCodes::SharingViolation;
    } else if (err == EWOULDBLOCK) {
        code = FileErrorCodes::LockViolation;
    }
    if (notFound)
        code = FileErrorCodes::FileNotFound;
    if (dirNotFound)
        code = FileErrorCodes::PathNotFound;
    if (tooLong)
        code = FileErrorCodes::FilenameTooLong;
#endif
    if (denied)
        throw UnauthorizedAccessError(
            QStringLiteral("Access to the path '%1' is denied.").arg(path));
    if (notFound)
        throw FileNotFoundError(QStringLiteral("Could not find file '%1'.").arg(path), nullptr,
                                code);
    if (dirNotFound)
        throw DirectoryNotFoundError(
            QStringLiteral("Could not find a part of the path '%1'.").arg(path), nullptr, code);
    if (tooLong)
        throw PathTooLongError(QStringLiteral("The path '%1' is too long.").arg(path), nullptr,
                               code);
    throw IOError(QStringLiteral("%1 : '%2'").arg(system, path), nullptr, code);
}

[[noreturn]] void ThrowErrno(int err, const QString &path)
{
    Throw(std::error_code(err, std::generic_category()), path);
}

class SystemFileOperations final : public IFileOperations
{
public:
    bool FileExists(const QString &path) override
    {
        std::error_code error;
        const auto status = fs::status(ToPath(path), error);
        return !error && fs::is_regular_file(status);
    }

    std::unique_ptr<QIODevice> CreateForWriting(const QString &path) override
    {
        auto file = std::make_unique<QFile>();
#if defined(Q_OS_UNIX)
        const QByteArray native = QFile::encodeName(path);
        const int fd
            = ::open(native.constData(), O_CREAT | O_TRUNC | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            ThrowErrno(errno, path);
        if (!file->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw IOError(QStringLiteral("%1 : '%2'").arg(file->errorString(), path));
        }
#else
        file->setFileName(path);
        if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            if (!ParentExists(path))
                throw DirectoryNotFoundError(
                    QStringLiteral("Could not find a part of the path '%1'.").arg(path), nullptr,
                    FileErrorCodes::PathNotFound);
            throw IOError(QStringLiteral("%1 : '%2'").arg(file->errorString(), path));
        }
#endif
        return file;
    }

    void CloseWritten(QIODevice &device) override
    {
        auto *file = qobject_cast<QFile *>(&device);
        if (!file) {
            device.close();
            return;
        }
        const QString path = file->fileName();
        if (!file->flush())
            throw IOError(QStringLiteral("%1 : '%2'").arg(file->errorString(), path));
#if defined(Q_OS_UNIX)
        // A crash after the rename must not leave an empty file behind.
        if (::fsync(file->handle()) != 0)
            ThrowErrno(errno, path);
#endif
        file->close();
        if (file->error() != QFileDevice::NoError)
            throw IOError(QStringLiteral("%1 : '%2'").arg(file->errorString(), path));
    }

    void ReplaceFile(const QString &source, const QString &target) override
    {
#if defined(Q_OS_UNIX)
        struct stat info
        { };
        const QByteArray nativeTarget = QFile::encodeName(target);
        if (::stat(nativeTarget.constData(), &info) != 0)
            ThrowErrno(errno, target);
        if (::chmod(QFile::encodeName(source).constData(), info.st_mode & 07777) != 0)
            ThrowErrno(errno, source);
        if (::rename(QFile::encodeName(source).constData(), nativeTarget.constData()) != 0)
            ThrowErrno(errno, errno == ENOENT && !FileExists(target) ? target : source);
#else
        std::error_code error;
        fs::rename(ToPath(source), ToPath(target), error);
        if (error)
            Throw(error, target);
#endif
    }

    void MoveFileNoReplace(const QString &source, const QString &target) override
    {
#if defined(Q_OS_LINUX)
        const QByteArray s = QFile::encodeName(source);
        const QByteArray t = QFile::encodeName(target);
        if (::renameat2(AT_FDCWD, s.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
            return;
        const int err = errno;
        if (err != EINVAL && err != ENOSYS)
            ThrowErrno(err, err == EEXIST ? target : source);
        // The file system cannot rename without replacing: link and unlink do the same.
        if (::link(s.constData(), t.constData()) != 0)
            ThrowErrno(errno, errno == EEXIST ? target : source);
        ::unlink(s.constData());
#else
        if (FileExists(target))
            throw IOError(
                QStringLiteral("Cannot create a file when that file already exists. : '%1'")
                    .arg(target),
                nullptr, FileErrorCodes::AlreadyExists);
        std::error_code error;
        fs::rename(ToPath(source), ToPath(target), error);
        if (error)
            Throw(error, target);
#endif
    }

    void DeleteFile(const QString &path) override
    {
        std::error_code error;
        fs::remove(ToPath(path), error);
        if (error && error != std::errc::no_such_file_or_directory)
            Throw(error, path);
    }

    qint64 FileSize(const QString &path) override
    {
        return QFileInfo(path).size();
    }

    QByteArray ReadAll(const QString &path) override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (!QFileInfo::exists(path)) {
                ThrowErrno(ENOENT, path);
            }
            if (file.error() == QFileDevice::PermissionsError)
                throw UnauthorizedAccessError(
                    QStringLiteral("Access to the path '%1' is denied.").arg(path));
            throw IOError(QStringLiteral("%1 : '%2'").arg(file.errorString(), path));
        }
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw IOError(QStringLiteral("%1 : '%2'").arg(file.errorString(), path));
        return bytes;
    }

    void CopyFile(const QString &source, const QString &target) override
    {
        std::error_code error;
        fs::copy_file(ToPath(source), ToPath(target), fs::copy_options::overwrite_existing, error);
        if (error)
            Throw(error, error == std::errc::no_such_file_or_directory && FileExists(source)
                             ? target
                             : source);
    }

    void CreateDirectories(const QString &path) override
    {
        std::error_code error;
        fs::create_directories(ToPath(path), error);
        if (error)
            Throw(error, path);
    }
};

} // namespace

std::shared_ptr<IFileOperations> IFileOperations::System()
{
    static const std::shared_ptr<IFileOperations> instance
        = std::make_shared<SystemFileOperations>();
    return instance;
}

QByteArray ReadAllWithin(IFileOperations &files, const QString &path, qint64 maxBytes)
{
    if (files.FileExists(path) && files.FileSize(path) > maxBytes)
        throw Platform::InvalidDataError(
            QStringLiteral("The file '%1' is larger than %2 and cannot be opened.")
                .arg(path, QLocale::c().formattedDataSize(maxBytes, 1)));
    return files.ReadAll(path);
}

} // namespace Qv::Infrastructure
