#include "DocumentHandlerService.h"

#include <Qv.Platform/Exceptions.h>

#include <QDesktopServices>

namespace Qv::AppServices::Core {

namespace {

// Only web pages reach the desktop's handler: a file or program address never does.
bool IsWebPage(const QUrl &address)
{
    const QString scheme = address.scheme();
    return address.isValid()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

DocumentHandlerService::DocumentHandlerService(const QString &documentationAddress,
                                               UrlOpener opener)
    : m_Address(documentationAddress, QUrl::StrictMode)
    , m_Opener(opener ? std::move(opener) : UrlOpener(&QDesktopServices::openUrl))
{
    if (!IsWebPage(m_Address))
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

void DocumentHandlerService::OpenWebPage(const QString &address)
{
    const QUrl page(address, QUrl::StrictMode);
    if (!IsWebPage(page))
        throw Platform::ArgumentError(QStringLiteral("Only an http or https page can be opened."),
                                      QStringLiteral("address"));
    if (!m_Opener(page))
        throw Platform::InvalidOperationError(
            QStringLiteral("The page %1 could not be opened.").arg(page.toString()));
}

} // namespace Qv::AppServices::Core
