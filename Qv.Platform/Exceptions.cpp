#include "Exceptions.h"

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

} // namespace Qv::Platform
