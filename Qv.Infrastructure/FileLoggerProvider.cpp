#include "FileLoggerProvider.h"

#include <Qv.Platform/LogLevelMapping.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include <mutex>

namespace Qv::Infrastructure {

using Qv::Platform::LogLevel;

namespace {

// Local time with its offset, in invariant digits: 2031-03-14 09:26:53.589 +01:00.
QByteArray Timestamp(std::chrono::system_clock::time_point time)
{
    const qint64 ms
        = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    const QDate d = local.date();
    const QTime t = local.time();
    const int offset = local.offsetFromUtc() / 60;
    const int magnitude = offset < 0 ? -offset : offset;
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d %c%02d:%02d", d.year(), d.month(),
                             d.day(), t.hour(), t.minute(), t.second(), t.msec(),
                             offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60)
        .toLatin1();
}

} // namespace

class FileLoggerProvider::FileSink final :
    public spdlog::sinks::base_sink<spdlog::details::null_mutex>
{
public:
    FileSink(QString path, std::int64_t maxFileSize)
        : m_Path(std::move(path))
        , m_MaxFileSize(maxFileSize)
    { }

    void Dispose()
    {
        std::lock_guard lock(m_Lock);
        CloseWriter();
        m_Disabled = true;
    }

protected:
    void sink_it_(const spdlog::details::log_msg &msg) override
    {
        // Built and measured outside the lock.
        QByteArray line = Timestamp(msg.time);
        line += " [";
        line += LevelCode(Platform::FromSpdlogLevel(msg.level)).toLatin1();
        line += "] ";
        line.append(msg.logger_name.data(), qsizetype(msg.logger_name.size()));
        line += ": ";
        line.append(msg.payload.data(), qsizetype(msg.payload.size()));
        line += "\r\n";

        std::lock_guard lock(m_Lock);
        if (m_Disabled)
            return;
        if (!m_Opened)
            Open();
        Roll(line.size());
        if (!m_Writer)
            return;
        if (m_Writer->write(line) == line.size() && m_Writer->flush())
            m_Length += line.size();
    }

    void flush_() override { }

private:
    void CloseWriter()
    {
        if (m_Writer) {
            m_Writer->flush();
            m_Writer->close();
            m_Writer.reset();
        }
    }

    bool MoveAside()
    {
        if (!QFileInfo::exists(m_Path))
            return true;
        const QString old = m_Path + QStringLiteral(".old");
        if (QFileInfo::exists(old) && !QFile::remove(old))
            return false;
        return QFile::rename(m_Path, old);
    }

    bool OpenWriter()
    {
        auto writer = std::make_unique<QFile>(m_Path);
        if (!writer->open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        m_Length = writer->size();
        m_Writer = std::move(writer);
        return true;
    }

    void Open()
    {
        m_Opened = true;
        const QString folder = QFileInfo(m_Path).path();
        const bool ok = (folder.isEmpty() || QDir().mkpath(folder))
                        && (QFileInfo(m_Path).size() <= m_MaxFileSize || MoveAside())
                        && OpenWriter();
        if (!ok)
            Fail();
    }

    void Roll(qint64 nextLineBytes)
    {
        if (!m_Writer || m_Length == 0 || m_Length + nextLineBytes <= m_MaxFileSize)
            return;
        CloseWriter();
        if (!MoveAside() || !OpenWriter())
            Fail();
    }

    void Fail()
    {
        m_Writer.reset();
        m_Disabled = true;
    }

    const QString m_Path;
    const std::int64_t m_MaxFileSize;
    std::mutex m_Lock;
    std::unique_ptr<QFile> m_Writer;
    std::int64_t m_Length = 0;
    bool m_Opened = false;
    bool m_Disabled = false;
};

FileLoggerProvider::FileLoggerProvider(QString logFilePath, LogLevel minimumLevel,
                                       std::int64_t maxFileSize)
    : m_Sink(std::make_shared<FileSink>(std::move(logFilePath), maxFileSize))
    , m_Factory(std::make_unique<Qv::Platform::LoggerFactory>(std::vector<spdlog::sink_ptr>{m_Sink},
                                                              minimumLevel))
{ }

FileLoggerProvider::~FileLoggerProvider()
{
    Dispose();
}

Qv::Platform::Logger FileLoggerProvider::CreateLogger(const QString &category)
{
    return m_Factory->CreateLogger(category);
}

void FileLoggerProvider::Dispose()
{
    m_Sink->Dispose();
}

std::shared_ptr<spdlog::sinks::sink> FileLoggerProvider::Sink() const
{
    return m_Sink;
}

QString FileLoggerProvider::LevelCode(LogLevel level)
{
    switch (level) {
    case LogLevel::Trace:
        return QStringLiteral("TRC");
    case LogLevel::Debug:
        return QStringLiteral("DBG");
    case LogLevel::Information:
        return QStringLiteral("INF");
    case LogLevel::Warning:
        return QStringLiteral("WRN");
    case LogLevel::Error:
        return QStringLiteral("ERR");
    case LogLevel::Critical:
        return QStringLiteral("CRT");
    default:
        return QStringLiteral("???");
    }
}

} // namespace Qv::Infrastructure
