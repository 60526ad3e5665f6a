#pragma once

#include <QString>

namespace Qv::AppServices::Core {

class IDocumentHandlerService
{
public:
    virtual ~IDocumentHandlerService() = default;
    // Opens the online documentation in the default web browser; fails when it cannot.
    virtual void OpenDocumentation() = 0;
    // Opens an http or https page in the default web browser; fails when the address is not
    // such a page or it cannot be opened.
    virtual void OpenWebPage(const QString &address) = 0;
};

} // namespace Qv::AppServices::Core
