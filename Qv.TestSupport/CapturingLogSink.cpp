#include "CapturingLogSink.h"

#include <Qv.Platform/LogLevelMapping.h>

#include <spdlog/logger.h>

namespace Qv::TestSupport {

void CapturingLogSink::sink_it_(const spdlog::details::log_msg &msg)
{
    const QString payload = QString::fromUtf8(msg.payload.data(), qsizetype(msg.payload.size()));
    const auto split = payload.indexOf(QStringLiteral("\r\n"));
    CapturedLogEntry entry{
        Qv::Platform::FromSpdlogLevel(msg.level),
        QString::fromUtf8(msg.logger_name.data(), qsizetype(msg.logger_name.size())),
        split < 0 ? payload : payload.left(split), split < 0 ? QString() : payload.mid(split + 2)};
    std::lock_guard lock(m_EntriesLock);
    m_Entries.push_back(std::move(entry));
}

std::vector<CapturedLogEntry> CapturingLogSink::Entries() const
{
    std::lock_guard lock(m_EntriesLock);
    return m_Entries;
}

QStringList CapturingLogSink::Messages() const
{
    QStringList messages;
    for (const auto &entry : Entries())
        messages << entry.Message;
    return messages;
}

void CapturingLogSink::Clear()
{
    std::lock_guard lock(m_EntriesLock);
    m_Entries.clear();
}

CapturingLogger::CapturingLogger(const QString &category)
    : Sink(std::make_shared<CapturingLogSink>())
{
    auto impl = std::make_shared<spdlog::logger>(category.toStdString(), Sink);
    impl->set_level(spdlog::level::trace);
    Logger = Qv::Platform::Logger(std::move(impl));
}

} // namespace Qv::TestSupport
