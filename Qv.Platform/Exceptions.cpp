#include "Exceptions.h"

#include "TypeName.h"

#include <typeinfo>

namespace Qv::Platform {

Exception::Exception(const QString &message, std::exception_ptr inner)
    : m_Message(message)
    , m_Utf8(message.toStdString())
    , m_Inner(std::move(inner))
{ }

ArgumentError::ArgumentError(const QString &message, const QString &paramName,
                             std::exception_ptr inner)
    : Exception(message, std::move(inner))
    , m_ParamName(paramName)
{ }

ArgumentNullError::ArgumentNullError(const QString &paramName, const QString &message)
    : ArgumentError(message.isEmpty() ? QStringLiteral("Value cannot be null.") : message,
                    paramName)
{ }

ArgumentOutOfRangeError::ArgumentOutOfRangeError(const QString &message, const QString &paramName,
                                                 std::exception_ptr inner)
    : ArgumentError(message, paramName, std::move(inner))
{ }

IOError::IOError(const QString &message, std::exception_ptr inner, int errorCode)
    : Exception(message, std::move(inner))
    , m_ErrorCode(errorCode)
{ }

OperationCanceledError::OperationCanceledError()
    : Exception(QStringLiteral("The operation was canceled."))
{ }

OperationCanceledError::OperationCanceledError(const QString &message)
    : Exception(message)
{ }

QString MessageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

QString MessageOf(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return MessageOf(e);
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

QString FullTextOf(const std::exception_ptr &error)
{
    QString text;
    std::exception_ptr current = error;
    for (int level = 0; current && level < 16; ++level) {
        if (level > 0)
            text += QStringLiteral("\r\n ---> ");
        std::exception_ptr next;
        try {
            std::rethrow_exception(current);
        } catch (const Exception &e) {
            text += DemangledName(typeid(e)) + QStringLiteral(": ") + e.Message();
            next = e.InnerException();
        } catch (const std::exception &e) {
            text += DemangledName(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            try {
                std::rethrow_if_nested(e);
            } catch (...) {
                next = std::current_exception();
            }
        } catch (...) {
            text += QStringLiteral("Unknown error.");
        }
        current = next;
    }
    return text;
}

} // namespace Qv::Platform
