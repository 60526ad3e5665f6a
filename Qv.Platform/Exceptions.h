#pragma once

#include <QString>

#include <exception>
#include <string>

namespace Qv::Platform {

// Root of the failures the program names; what() is the exact user-facing text.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message, std::exception_ptr inner = nullptr);
    ~Exception() override = default;

    const char *what() const noexcept override { return m_Utf8.c_str(); }
    const QString &Message() const noexcept { return m_Message; }
    // The failure that caused this one, when there was one.
    std::exception_ptr InnerException() const noexcept { return m_Inner; }

private:
    QString m_Message;
    std::string m_Utf8;
    std::exception_ptr m_Inner;
};

// An argument was rejected; carries the parameter's name beside the message.
class ArgumentError : public Exception
{
public:
    ArgumentError(const QString &message, const QString &paramName = {},
                  std::exception_ptr inner = nullptr);
    const QString &ParamName() const noexcept { return m_ParamName; }

private:
    QString m_ParamName;
};

// A required value was absent.
class ArgumentNullError : public ArgumentError
{
public:
    explicit ArgumentNullError(const QString &paramName, const QString &message = {});
};

class ArgumentOutOfRangeError : public ArgumentError
{
public:
    explicit ArgumentOutOfRangeError(const QString &message, const QString &paramName = {},
                                     std::exception_ptr inner = nullptr);
};

#define QV_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base \
    { \
    public: \
        explicit Name(const QString &message, std::exception_ptr inner = nullptr) \
            : Base(message, inner) \
        { } \
    };

QV_DECLARE_EXCEPTION(InvalidOperationError, Exception)
QV_DECLARE_EXCEPTION(InvalidDataError, Exception)
QV_DECLARE_EXCEPTION(FormatError, Exception)
QV_DECLARE_EXCEPTION(OverflowError, Exception)
QV_DECLARE_EXCEPTION(NotSupportedError, Exception)
QV_DECLARE_EXCEPTION(TimeoutError, Exception)
QV_DECLARE_EXCEPTION(IOError, Exception)
QV_DECLARE_EXCEPTION(FileNotFoundError, IOError)
QV_DECLARE_EXCEPTION(UnauthorizedAccessError, Exception)
QV_DECLARE_EXCEPTION(JsonError, Exception)
QV_DECLARE_EXCEPTION(TimeZoneNotFoundError, Exception)

#undef QV_DECLARE_EXCEPTION

// Work was cancelled through its stop token.
class OperationCanceledError : public Exception
{
public:
    OperationCanceledError();
    explicit OperationCanceledError(const QString &message);
};

// The message of any exception: Message() for ours, what() decoded as UTF-8 otherwise.
QString MessageOf(const std::exception &error);
QString MessageOf(const std::exception_ptr &error);

} // namespace Qv::Platform
