#pragma once

#include "ByteSource.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stop_token>

// The operating system's file calls that the program's own file rules need and Qt does not offer
// (exclusive creation with the system's cause of every failure, replace keeping permissions, move
// without replacing, forcing data to the disk). Failures are thrown as the program's error types:
// FileNotFoundError, DirectoryNotFoundError, PathTooLongError and other IOErrors carrying the
// system code, and UnauthorizedAccessError (which is not an IOError) for denied access. Each
// message names the file and the system's cause: "Could not write '/a/b.json': No space left on
// device."
namespace Qv::Platform::FileSystem {

// Operating-system error codes (Windows numbering) that IOError::ErrorCode carries and the file
// rules look at.
namespace ErrorCodes {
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
} // namespace ErrorCodes

// Whether a regular file is at the path (a symbolic link counts as what it leads to).
bool IsFile(const QString &path);

// Creates a new file for reading and writing, shared with nobody, written through a buffer, and
// held (locked) for as long as the device is open, so that TryRemoveAbandoned leaves it alone.
// Fails when anything is at the path already, a file or a link planted there, so no other file
// can be written through it. Errors of the creation, of the device's writes (its errorString)
// and of Commit name reportAs rather than path.
std::unique_ptr<QIODevice> CreateNew(const QString &path, const QString &reportAs);
// Writes out what a device from CreateNew holds, forces it to the disk and closes it; any other
// device is just closed.
void Commit(QIODevice &device);

// Puts source in the place of the existing target in one step, with the target's permissions.
void Replace(const QString &source, const QString &target);
// Moves source to target; fails with AlreadyExists when something is at target.
void MoveNoReplace(const QString &source, const QString &target);
// Deletes a file; a missing file is no error.
void Remove(const QString &path);
// The size in bytes of a file; 0 when it cannot be told.
qint64 FileSize(const QString &path);
// A regular file open for reading from its start, a piece at a time, while others may read,
// write or delete it. Read fails with an IOError naming the file, with InvalidDataError once the
// file has grown past the limit it was opened with, and with OperationCanceledError once the
// token it was opened with stops.
class FileReader : public ByteSource
{
public:
    // Reads from the start again.
    virtual void Rewind() = 0;
};

// Opens a regular file of at most maxBytes for reading. What is no regular file once links are
// followed (a folder, a named pipe, a device) is refused with an IOError naming it, and the open
// never waits for a writer; a file larger than maxBytes fails with InvalidDataError naming it
// before anything is read.
std::unique_ptr<FileReader> OpenForReading(const QString &path, qint64 maxBytes,
                                           std::stop_token token = {});
// What is left of the file, read to its end.
QByteArray ReadToEnd(FileReader &file);
// Writes the whole content of a regular file into the device, a piece at a time (however large
// the file); refuses what is no regular file as OpenForReading does. A failed write fails with
// the device's error.
void ReadInto(const QString &path, QIODevice &target);
// Creates the folder and its missing parents.
void CreateDirectories(const QString &path);
// The names of the files and folders in a folder; none when it cannot be read.
QStringList EntryNames(const QString &folder);
// Deletes a file that its writer left behind: a regular file (not a link) last written at least
// minAge ago that no device from CreateNew holds, in this process or another. True when it was
// deleted; a file that is held, young, of another kind or gone is kept, and no error is thrown.
bool TryRemoveAbandoned(const QString &path, std::chrono::seconds minAge);

// The path itself, or, when a symbolic link is at the path, the path it finally leads to (which
// need not exist yet): the file that a write to the link is meant for.
QString ResolveSymbolicLinks(const QString &path);

// Whether a file name (one path component) is short enough for the system to store.
bool FileNameFits(const QString &name);

} // namespace Qv::Platform::FileSystem
