#pragma once

#include "LegacyWorkspaceDto.h"

#include <Orvane.Core/WorkspaceDocument.h>
#include <Qv.Platform/FileSystem.h>
#include <Qv.Platform/JsonReader.h>

#include <QByteArray>

#include <memory>
#include <optional>

namespace Orvane::JsonConverters {

// A workspace file read into plain data, in whichever form it has: the current document when
// its top-level object holds "SchemaVersion" as a 32-bit integer, the legacy form otherwise.
struct WorkspaceFileContent
{
    std::optional<std::int32_t> SchemaVersion;
    // The current form; null when the version is above the one this code reads.
    std::shared_ptr<Orvane::Models::WorkspaceDocument> Document;
    std::optional<LegacyWorkspaceDto> Legacy;
};

// Reads workspace files into plain data, touching nothing of the user interface, so that any
// thread may do it; the view models are built from the result afterwards.
class WorkspaceFileReader final
{
public:
    WorkspaceFileReader() = delete;

    // The form and its content; fails as the contracts of either form fail.
    static WorkspaceFileContent Read(const QByteArray &utf8,
                                     const Qv::Platform::Json::WarningSink &warn = {});
    // The same, from a file read as its bytes arrive, as the program opens it: up to its version
    // first, then in the form that tells. A file in another encoding than UTF-8 is refused.
    static WorkspaceFileContent Read(Qv::Platform::FileSystem::FileReader &file,
                                     const Qv::Platform::Json::WarningSink &warn = {});
};

} // namespace Orvane::JsonConverters
