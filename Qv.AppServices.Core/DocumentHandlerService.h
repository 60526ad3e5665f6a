#pragma once

#include "IDocumentHandlerService.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace Qv::AppServices::Core {

// Opens the documentation address and other web pages through the desktop's URL handler (never
// through a shell command line).
class DocumentHandlerService final : public IDocumentHandlerService
{
public:
    // Gives false when the URL could not be opened.
    using UrlOpener = std::function<bool(const QUrl &)>;

    // The opener defaults to QDesktopServices::openUrl.
    explicit DocumentHandlerService(const QString &documentationAddress, UrlOpener opener = {});

    void OpenDocumentation() override;
    void OpenWebPage(const QString &address) override;

private:
    QUrl m_Address;
    UrlOpener m_Opener;
};

} // namespace Qv::AppServices::Core
