#pragma once

#include <Qv.Platform/Logger.h>

#include <QString>

#include <cstdint>
#include <memory>

namespace spdlog::sinks {
class sink;
}

namespace Qv::Infrastructure {

// The program's only log output: appends one line per entry to one file, moves the file aside to
// its name + ".old" before it would grow past the size limit, and falls silent for the rest of
// the process when the file cannot be opened, moved or rolled. Lines:
//   2031-03-14 09:26:53.589 +01:00 [WRN] Category: message
// ending with CR LF; an attached error follows the message on the next lines.
class FileLoggerProvider
{
public:
    static constexpr std::int64_t DefaultMaxFileSize = 1048576;

    FileLoggerProvider(QString logFilePath,
                       Qv::Platform::LogLevel minimumLevel = Qv::Platform::LogLevel::Warning,
                       std::int64_t maxFileSize = DefaultMaxFileSize);
    ~FileLoggerProvider();
    FileLoggerProvider(const FileLoggerProvider &) = delete;
    FileLoggerProvider &operator=(const FileLoggerProvider &) = delete;

    // One cached logger per category.
    Qv::Platform::Logger CreateLogger(const QString &category);
    // Flushes and closes the file; nothing more is written afterwards.
    void Dispose();

    // The sink itself, for a LoggerFactory that should write into the same file.
    std::shared_ptr<spdlog::sinks::sink> Sink() const;

    // The code written for a level: TRC, DBG, INF, WRN, ERR, CRT, or ??? for any other value.
    static QString LevelCode(Qv::Platform::LogLevel level);

private:
    class FileSink;
    std::shared_ptr<FileSink> m_Sink;
    std::unique_ptr<Qv::Platform::LoggerFactory> m_Factory;
};

} // namespace Qv::Infrastructure
