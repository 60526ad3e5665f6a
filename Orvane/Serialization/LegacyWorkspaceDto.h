#pragma once

#include "StudyViewModelDto.h"

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.AppShell.Models/Workspace.h>
#include <Qv.Platform/Exceptions.h>

#include <memory>
#include <vector>

namespace Orvane::JsonConverters {

// A workspace file of the legacy form as plain data: the workspace record, its default
// settings and its study view models, from which the workspace view model is built.
struct LegacyWorkspaceDto
{
    // Never null once read.
    std::shared_ptr<Qv::AppShell::Models::Workspace> Workspace;
    // Null when the file held none; the repository repairs it.
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> DefaultSettingsModel;
    std::vector<StudyViewModelDto> StudyViewModels;

    // The refusal of a legacy root without "Workspace" or "StudyViewModels": "The file is not an
    // Orvane workspace: it holds no <member>."
    static Qv::Platform::JsonError NotAWorkspace(const QString &member)
    {
        return Qv::Platform::JsonError(
            QStringLiteral("The file is not an Orvane workspace: it holds no %1.").arg(member));
    }
};

} // namespace Orvane::JsonConverters
