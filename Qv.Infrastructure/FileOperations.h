#pragma once

#include <Qv.Platform/FileSystem.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stop_token>

namespace Qv::Infrastructure {

namespace FileErrorCodes = Qv::Platform::FileSystem::ErrorCodes;

// The file-system calls of the atomic writer and the JSON file store, behind one seam so that
// tests can make any of them fail on demand. Failures are thrown as the program's error types:
// FileNotFoundError, DirectoryNotFoundError, PathTooLongError and other IOErrors carrying the
// system code, and UnauthorizedAccessError (which is not an IOError) for denied access.
class IFileOperations
{
public:
    virtual ~IFileOperations() = default;

    virtual bool FileExists(const QString &path) = 0;
    // Creates a new file for reading and writing; fails when anything, a link included, is at
    // the path already. Its errors name reportAs (the file the caller is writing for).
    virtual std::unique_ptr<QIODevice> CreateForWriting(const QString &path,
                                                        const QString &reportAs)
        = 0;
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
    // A regular file of at most maxBytes open for reading a piece at a time, while others may
    // read, write or delete it. What is no regular file (a folder, a named pipe, a device) fails
    // with an IOError naming it and a larger file with InvalidDataError, before anything is
    // read; a file that grows past maxBytes fails while it is read, and a stop ends the reading
    // with OperationCanceledError.
    virtual std::unique_ptr<Qv::Platform::FileSystem::FileReader>
    OpenForReading(const QString &path, qint64 maxBytes, std::stop_token token) = 0;
    // Writes the whole content of a file into the stream, a piece at a time.
    virtual void ReadInto(const QString &path, QIODevice &target) = 0;
    // Creates the folder and its missing parents.
    virtual void CreateDirectories(const QString &path) = 0;
    // The path, or where the symbolic link at it finally leads.
    virtual QString ResolveSymbolicLinks(const QString &path) = 0;
    // The names of the entries of a folder; none when it cannot be read.
    virtual QStringList EntryNames(const QString &folder) = 0;
    // Deletes a file its writer left behind: a regular file last written at least minAge ago
    // that no file from CreateForWriting holds open, in this process or another. False when it
    // is kept; never throws.
    virtual bool TryDeleteAbandoned(const QString &path, std::chrono::seconds minAge) = 0;

    // The real file system.
    static std::shared_ptr<IFileOperations> System();
};

} // namespace Qv::Infrastructure
