#pragma once

namespace Qv::AppServices::Core {

class IDocumentHandlerService
{
public:
    virtual ~IDocumentHandlerService() = default;
    // Opens the online documentation in the default web browser; fails when it cannot.
    virtual void OpenDocumentation() = 0;
};

} // namespace Qv::AppServices::Core
