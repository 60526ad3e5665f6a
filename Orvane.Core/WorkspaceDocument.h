#pragma once

#include "DefaultSettingsModel.h"

#include <Qv.AppShell.Models/WorkspaceDocument.h>
#include <Qv.RecordGenerators/Studies/Study.h>

namespace Orvane::Models {

// The root of a current workspace file: the shell's document over the application's default
// settings and study models.
class WorkspaceDocument final :
    public Qv::AppShell::Models::WorkspaceDocument<DefaultSettingsModel,
                                                   Qv::RecordGenerators::Studies::Study>
{
public:
    WorkspaceDocument() = default;
    WorkspaceDocument(const WorkspaceDocument &) = default;
    WorkspaceDocument &operator=(const WorkspaceDocument &) = default;
};

} // namespace Orvane::Models
