#include "DocumentHandlerService.h"

#include <Qv.Platform/Exceptions.h>

#include <QDesktopServices>

namespace Qv::AppServices::Core {

DocumentHandlerService::DocumentHandlerService(const QString &documentationAddress,
                                               UrlOpener opener)
    : m_Address(documentationAddress, QUrl::StrictMode)
    , m_Opener(opener ? std::move(opener) : UrlOpener(&QDesktopServices::openUrl))
{
    const QString scheme = m_Address.scheme();
    if (!m_Address.isValid()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw Platform::ArgumentError(
            QStringLiteral("The documentation address must be an http or https address."),
            QStringLiteral("documentationAddress"));
}

void DocumentHandlerService::OpenDocumentation()
{
    if (!m_Opener(m_Address))
        throw Platform::InvalidOperationError(
            QStringLiteral("The documentation page %1 could not be opened.")
                .arg(m_Address.toString()));
}

} // namespace Qv::AppServices::Core
