#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <vector>

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
} // namespace spdlog

namespace Qv::Platform {

// Trace 0 ... Critical 5, None 6: the order every filter compares by.
enum class LogLevel {
    Trace = 0,
    Debug = 1,
    Information = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
    None = 6
};

// A category's logger over spdlog. A default-constructed Logger is the null logger: it drops
// everything. An error given with an entry is appended to the message on a new line as its full
// text (see FullTextOf).
class Logger
{
public:
    Logger() = default;
    explicit Logger(std::shared_ptr<spdlog::logger> impl);

    bool IsNull() const noexcept { return !m_Impl; }
    QString Category() const;
    bool IsEnabled(LogLevel level) const;
    void Log(LogLevel level, const QString &message, std::exception_ptr error = nullptr) const;

    void LogDebug(const QString &message) const { Log(LogLevel::Debug, message); }
    void LogInformation(const QString &message, std::exception_ptr error = nullptr) const
    {
        Log(LogLevel::Information, message, std::move(error));
    }
    void LogWarning(const QString &message, std::exception_ptr error = nullptr) const
    {
        Log(LogLevel::Warning, message, std::move(error));
    }
    void LogError(const QString &message, std::exception_ptr error = nullptr) const
    {
        Log(LogLevel::Error, message, std::move(error));
    }
    void LogCritical(const QString &message, std::exception_ptr error = nullptr) const
    {
        Log(LogLevel::Critical, message, std::move(error));
    }

private:
    std::shared_ptr<spdlog::logger> m_Impl;
};

// Makes loggers that share one list of sinks, one cached logger per category (exact, with case).
// Entries below the minimum level are dropped before they reach a sink.
class LoggerFactory
{
public:
    explicit LoggerFactory(std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks,
                           LogLevel minimumLevel = LogLevel::Trace);
    ~LoggerFactory();
    LoggerFactory(const LoggerFactory &) = delete;
    LoggerFactory &operator=(const LoggerFactory &) = delete;

    Logger CreateLogger(const QString &category);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace Qv::Platform
