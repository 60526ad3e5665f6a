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
QV_DECLARE_EXCEPTION(UnauthorizedAccessError, Exception)
QV_DECLARE_EXCEPTION(JsonError, Exception)
QV_DECLARE_EXCEPTION(TimeZoneNotFoundError, Exception)
QV_DECLARE_EXCEPTION(InvalidCastError, Exception)
QV_DECLARE_EXCEPTION(KeyNotFoundError, Exception)
QV_DECLARE_EXCEPTION(NotImplementedError, Exception)

#undef QV_DECLARE_EXCEPTION

// A failed input or output operation. ErrorCode() is the operating system's code in the Windows
// numbering where one exists (32 sharing violation, 183 already exists, ...), minus errno for a
// POSIX failure without a Windows counterpart, 0 when unknown.
class IOError : public Exception
{
public:
    explicit IOError(const QString &message, std::exception_ptr inner = nullptr, int errorCode = 0);
    int ErrorCode() const noexcept { return m_ErrorCode; }

private:
    int m_ErrorCode;
};

#define QV_DECLARE_IO_EXCEPTION(Name) \
    class Name : public IOError \
    { \
    public: \
        explicit Name(const QString &message, std::exception_ptr inner = nullptr, \
                      int errorCode = 0) \
            : IOError(message, inner, errorCode) \
        { } \
    };

QV_DECLARE_IO_EXCEPTION(FileNotFoundError)
QV_DECLARE_IO_EXCEPTION(DirectoryNotFoundError)
QV_DECLARE_IO_EXCEPTION(PathTooLongError)

#undef QV_DECLARE_IO_EXCEPTION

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

// The text a log shows for an error: its type name, ": ", its message, then each inner error on
// a line of its own introduced by " ---> ". Lines are joined with CR LF.
QString FullTextOf(const std::exception_ptr &error);

} // namespace Qv::Platform
