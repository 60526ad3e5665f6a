#pragma once

#include "StudyTypeCatalog.h"

#include <Qv.AppServices.Core/IActivityReportingService.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.Platform/Logger.h>

#include <memory>

namespace Orvane::ViewModels {

class WorkspaceViewModel;

// Adds a new study of a kind to a workspace: a model from the workspace's default settings, its
// view model, the default presets, then the study selected and the workspace dirty. A default
// preset that cannot be applied leaves the workspace as it was and is reported.
class NewStudyCommandManager final
{
public:
    using ServicesPtr = std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices>;

    static inline const QString LoggerCategory = QStringLiteral("Orvane.ViewModels.NewStudy");

    // Either preset manager, the services and the logger may be absent; without services the
    // program's bundle is taken on the first command. The bundle's failure reporter is used when
    // there is one, else one over the message dialogs and the logger.
    NewStudyCommandManager(
        WorkspaceViewModel &workspace,
        std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<Qv::AppServices::Core::IActivityReportingService> activity,
        Qv::Controls::SwissEph::ViewModels::ViewModelServices::EphemerisPresetManagerPtr
            ephemerisPresets,
        Qv::Controls::SwissEph::ViewModels::ViewModelServices::SelectableBodiesPresetManagerPtr
            bodyPresets,
        ServicesPtr services, Qv::Platform::Logger logger = {});

    void ExecuteNewStudyCmd(const StudyTypeDescriptor &kind);

private:
    // A value of an enumeration this version knows stays; another becomes the fallback, with a
    // warning naming the setting.
    template<typename E>
    E DefinedOrFallback(const QString &setting, E value, E fallback) const;
    void ReplaceUndefinedDefaults(Orvane::Models::DefaultSettingsModel &defaults) const;
    void AssignDefaultPresets(Qv::Controls::SwissEph::ViewModels::StudyViewModel &study) const;
    void
    AddStudyToWorkspace(std::unique_ptr<Qv::Controls::SwissEph::ViewModels::StudyViewModel> study);

    WorkspaceViewModel &m_Workspace;
    std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> m_Reporter;
    std::shared_ptr<Qv::AppServices::Core::IActivityReportingService> m_Activity;
    Qv::Controls::SwissEph::ViewModels::ViewModelServices::EphemerisPresetManagerPtr
        m_EphemerisPresets;
    Qv::Controls::SwissEph::ViewModels::ViewModelServices::SelectableBodiesPresetManagerPtr
        m_BodyPresets;
    ServicesPtr m_Services;
    Qv::Platform::Logger m_Logger;
};

} // namespace Orvane::ViewModels
