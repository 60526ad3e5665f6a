#include "Logger.h"

#include "Exceptions.h"
#include "LogLevelMapping.h"

#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace Qv::Platform {

Logger::Logger(std::shared_ptr<spdlog::logger> impl)
    : m_Impl(std::move(impl))
{ }

QString Logger::Category() const
{
    return m_Impl ? QString::fromStdString(m_Impl->name()) : QString();
}

bool Logger::IsEnabled(LogLevel level) const
{
    return m_Impl && level != LogLevel::None && m_Impl->should_log(ToSpdlogLevel(level));
}

void Logger::Log(LogLevel level, const QString &message, std::exception_ptr error) const
{
    if (!IsEnabled(level))
        return;
    QString text = message;
    if (error)
        text += QStringLiteral("\r\n") + FullTextOf(error);
    const QByteArray utf8 = text.toUtf8();
    try {
        m_Impl->log(ToSpdlogLevel(level),
                    spdlog::string_view_t(utf8.constData(), std::size_t(utf8.size())));
    } catch (...) {
        // Logging never disturbs its caller.
    }
}

struct LoggerFactory::Data
{
    std::vector<spdlog::sink_ptr> Sinks;
    LogLevel Minimum;
    std::mutex Lock;
    std::map<QString, Logger> Loggers;
};

LoggerFactory::LoggerFactory(std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks,
                             LogLevel minimumLevel)
    : d(std::make_unique<Data>())
{
    d->Sinks = std::move(sinks);
    d->Minimum = minimumLevel;
}

LoggerFactory::~LoggerFactory() = default;

Logger LoggerFactory::CreateLogger(const QString &category)
{
    std::lock_guard lock(d->Lock);
    auto it = d->Loggers.find(category);
    if (it != d->Loggers.end())
        return it->second;
    auto impl = std::make_shared<spdlog::logger>(category.toStdString(), d->Sinks.begin(),
                                                 d->Sinks.end());
    impl->set_level(ToSpdlogLevel(d->Minimum));
    impl->flush_on(spdlog::level::trace);
    Logger logger(std::move(impl));
    d->Loggers.emplace(category, logger);
    return logger;
}

} // namespace Qv::Platform
