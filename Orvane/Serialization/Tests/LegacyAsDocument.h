#pragma once

// Shared by the tests and the open fuzzer, so it stays free of the test framework.

#include <Orvane.Core/WorkspaceDocument.h>
#include <Orvane/Serialization/LegacyWorkspaceDto.h>

namespace Orvane::JsonConverters::Testing {

// What the repository makes of a legacy file when it saves it again: the studies with the
// layouts their view models hold (an empty layout is not stored).
inline Orvane::Models::WorkspaceDocument DocumentOf(const LegacyWorkspaceDto &legacy)
{
    Orvane::Models::WorkspaceDocument document;
    document.SetWorkspace(legacy.Workspace);
    document.SetDefaultSettings(legacy.DefaultSettingsModel);
    Orvane::Models::WorkspaceDocument::StudyList studies;
    Qv::AppShell::Models::StudyLayoutMap layouts;
    for (const StudyViewModelDto &viewModel : legacy.StudyViewModels) {
        studies.push_back(viewModel.Study);
        if (viewModel.DataGridLayout && viewModel.DataGridLayout->ColumnLayouts()->Count() > 0)
            layouts.Set(viewModel.Study->Id(), viewModel.DataGridLayout);
    }
    document.SetStudies(std::move(studies));
    document.SetStudyLayouts(std::move(layouts));
    return document;
}

} // namespace Orvane::JsonConverters::Testing
