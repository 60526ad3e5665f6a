#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace Qv::Infrastructure {

// Operating-system error codes (Windows numbering) that the file rules look at.
namespace FileErrorCodes {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int SharingViolation = 32;
inline constexpr int LockViolation = 33;
inline constexpr int AlreadyExists = 183;
inline constexpr int FilenameTooLong = 206;
inline constexpr int UnableToRemoveReplaced = 1175;
inline constexpr int UnableToMoveReplacement = 1176;
inline constexpr int UnableToMoveReplacement2 = 1177;
} // namespace FileErrorCodes

// The file-system calls of the atomic writer and the JSON file store, behind one seam so that
// tests can make any of them fail on demand. Failures are thrown as the program's error types:
// FileNotFoundError, DirectoryNotFoundError, PathTooLongError and other IOErrors carrying the
// system code, and UnauthorizedAccessError (which is not an IOError) for denied access.
class IFileOperations
{
public:
    virtual ~IFileOperations() = default;

    virtual bool FileExists(const QString &path) = 0;
    // Creates the file, or truncates it, for reading and writing; a symbolic link at the path
    // is refused rather than followed.
    virtual std::unique_ptr<QIODevice> CreateForWriting(const QString &path) = 0;
    // Flushes what is buffered, forces it to the disk and closes the device.
    virtual void CloseWritten(QIODevice &device) = 0;
    // Atomically puts source in the place of the existing target, keeping the target's
    // permissions.
    virtual void ReplaceFile(const QString &source, const QString &target) = 0;
    // Moves source to target; fails (AlreadyExists) when target exists.
    virtual void MoveFileNoReplace(const QString &source, const QString &target) = 0;
    // Deletes a file; a missing file is no error.
    virtual void DeleteFile(const QString &path) = 0;
    // The size in bytes of an existing file (0 when it cannot be told).
    virtual qint64 FileSize(const QString &path) = 0;
    // The whole content of an existing file, read while others may read, write or delete it.
    virtual QByteArray ReadAll(const QString &path) = 0;
    // Copies source over target, replacing an existing target file.
    virtual void CopyFile(const QString &source, const QString &target) = 0;
    // Creates the folder and its missing parents.
    virtual void CreateDirectories(const QString &path) = 0;

    // The real file system.
    static std::shared_ptr<IFileOperations> System();
};

// The whole content of an existing file of at most maxBytes. A larger file fails with
// InvalidDataError naming it before anything is read: the bytes and what is made of them could
// not be held anyway, and failing late would first make the user wait.
QByteArray ReadAllWithin(IFileOperations &files, const QString &path, qint64 maxBytes);

} // namespace Qv::Infrastructure
