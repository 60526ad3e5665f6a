#pragma once

#include "FileOperations.h"

#include <Qv.Platform/Clock.h>

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace Qv::Infrastructure {

// Writes a file so that a reader never sees it half-written: the content goes to a new temporary
// file beside the target, which then replaces the target (or is moved to its name). A target that
// is a symbolic link keeps it: the file the link leads to is replaced. Short-lived sharing and
// locking conflicts are retried: at most 5 attempts, 100 ms x attempt apart. Errors name the
// target, never the temporary file. Temporary files of the target that an earlier writer left
// behind (ended before it could delete them) are deleted first, when no writer holds them.
class AtomicFileWriter
{
public:
    // Fills the stream it is given; may suspend.
    using WriteCallback = std::function<QCoro::Task<void>(QIODevice &stream)>;

    static constexpr int MaxAttempts = 5;
    // How long a temporary file must have lain unwritten before it counts as left behind: far
    // longer than between a writer's creation of the file and its hold on it.
    static constexpr std::chrono::seconds AbandonedAge{60};

    explicit AtomicFileWriter(std::shared_ptr<IFileOperations> files = IFileOperations::System(),
                              std::shared_ptr<Qv::Platform::IClock> clock
                              = Qv::Platform::SystemClock::Instance());

    // Completes when the target holds the new content; fails with the last attempt's error.
    QCoro::Task<void> WriteAsync(QString path, WriteCallback write) const;
    // One attempt.
    QCoro::Task<void> WriteOnceAsync(QString path, WriteCallback write) const;

    // Whether an error is worth another attempt (only I/O errors ever are).
    static bool IsTransient(const std::exception_ptr &error);
    // Deletes a temporary file, ignoring I/O and access errors.
    void TryDeleteTempFile(const QString &path) const;
    // target + "." + eight random letters or digits + "." + three more + ".tmp", with the
    // target's name cut short where the whole would be too long a file name.
    static QString MakeTempPath(const QString &target);
    // Whether a file name has the form of the temporary files of the target's writes.
    static bool IsTempNameOf(const QString &target, const QString &fileName);
    // Deletes the temporary files of the target that earlier writers left behind and no writer
    // holds; anything that stands in the way is ignored.
    void RemoveAbandonedTempFiles(const QString &target) const;

    // Writes the bytes to the stream; a short write fails with the stream's error.
    static void WriteAll(QIODevice &stream, const QByteArray &bytes);
    // A callback that writes these bytes.
    static WriteCallback Bytes(QByteArray bytes);

    IFileOperations &Files() const { return *m_Files; }
    Qv::Platform::IClock &Clock() const { return *m_Clock; }

private:
    std::shared_ptr<IFileOperations> m_Files;
    std::shared_ptr<Qv::Platform::IClock> m_Clock;
};

} // namespace Qv::Infrastructure
