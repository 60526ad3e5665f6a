#include "NewStudyCommandManager.h"

#include "AspectEphemeridesStudyViewModel.h"
#include "EphemeridesStudyViewModel.h"
#include "GraphicAspectEphemeridesStudyViewModel.h"
#include "GraphicEphemeridesStudyViewModel.h"
#include "WorkspaceViewModel.h"

#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.Controls.SwissEph/ViewModels/GeneratorStudyViewModel.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Library/EnumExtensions.h>
#include <Qv.Platform/Async.h>

namespace Orvane::ViewModels {

namespace {

using Qv::Controls::SwissEph::ViewModels::StudyViewModel;
using Qv::Library::EnumExtensions;

std::int32_t IdOf(Qv::AppServices::SwissEph::Presets::BodyListCategory category)
{
    return static_cast<std::int32_t>(category);
}

} // namespace

NewStudyCommandManager::NewStudyCommandManager(
    WorkspaceViewModel &workspace,
    std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<Qv::AppServices::Core::IActivityReportingService> activity,
    Qv::Controls::SwissEph::ViewModels::ViewModelServices::EphemerisPresetManagerPtr
        ephemerisPresets,
    Qv::Controls::SwissEph::ViewModels::ViewModelServices::SelectableBodiesPresetManagerPtr
        bodyPresets,
    ServicesPtr services, Qv::Platform::Logger logger)
    : m_Workspace(workspace)
    , m_Reporter(services && services->FailureReporter()
                     ? services->FailureReporter()
                     : Qv::DialogServices::OperationFailureReporter::CreateFrom(
                         std::move(messageDialogs), logger))
    , m_Activity(std::move(activity))
    , m_EphemerisPresets(std::move(ephemerisPresets))
    , m_BodyPresets(std::move(bodyPresets))
    , m_Services(std::move(services))
    , m_Logger(std::move(logger))
{ }

template<typename E>
E NewStudyCommandManager::DefinedOrFallback(const QString &setting, E value, E fallback) const
{
    if (EnumExtensions::IsDefined(value))
        return value;
    m_Logger.LogWarning(
        QStringLiteral("The workspace default %1 is %2, which this version does "
                       "not recognise; new studies use %3 instead.")
            .arg(setting, EnumExtensions::GetName(value), EnumExtensions::GetName(fallback)));
    return fallback;
}

void NewStudyCommandManager::ReplaceUndefinedDefaults(
    Orvane::Models::DefaultSettingsModel &defaults) const
{
    if (EnumExtensions::IsDefined(defaults.ZodiacSystem())
        && EnumExtensions::IsDefined(defaults.CoordinateOrigin())
        && EnumExtensions::IsDefined(defaults.ReferencePlane())
        && EnumExtensions::IsDefined(defaults.TimeUnit()))
        return;
    const Orvane::Models::DefaultSettingsModel fresh;
    defaults.SetZodiacSystem(DefinedOrFallback(QStringLiteral("ZodiacSystem"),
                                               defaults.ZodiacSystem(), fresh.ZodiacSystem()));
    defaults.SetCoordinateOrigin(DefinedOrFallback(
        QStringLiteral("CoordinateOrigin"), defaults.CoordinateOrigin(), fresh.CoordinateOrigin()));
    defaults.SetReferencePlane(DefinedOrFallback(
        QStringLiteral("ReferencePlane"), defaults.ReferencePlane(), fresh.ReferencePlane()));
    defaults.SetTimeUnit(
        DefinedOrFallback(QStringLiteral("TimeUnit"), defaults.TimeUnit(), fresh.TimeUnit()));
}

void NewStudyCommandManager::ExecuteNewStudyCmd(const StudyTypeDescriptor &kind)
{
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaults
        = m_Workspace.DefaultSettingsModel();
    if (!defaults) {
        // Only a workspace that was never repaired lacks them; it gets the built-in ones.
        defaults = std::make_shared<Orvane::Models::DefaultSettingsModel>();
        m_Workspace.ReplaceDefaultSettings(defaults);
    }
    if (!m_Services)
        m_Services = Qv::Controls::SwissEph::ViewModels::ViewModelServices::Resolve();
    ReplaceUndefinedDefaults(*defaults);

    auto model = kind.CreateModel(*defaults);
    std::unique_ptr<StudyViewModel> study = kind.CreateViewModel(model, m_Services);
    study->SetName(model->DefaultName());
    try {
        AssignDefaultPresets(*study);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        study->Dispose();
        study.reset();
        QObject *owner = Qv::Controls::SwissEph::ViewModels::DialogOwner::MainWindow();
        Qv::Platform::Async::FireAndForget(m_Reporter->ReportMessageAsync(
            QStringLiteral("The new ") + kind.DisplayName
                + QStringLiteral(" study was not created, because a default preset could ")
                + QStringLiteral("not be applied to it:") + QLatin1Char('\n')
                + Qv::Platform::MessageOf(error),
            QStringLiteral("applying the default presets to a new study"), owner, error));
        return;
    }
    AddStudyToWorkspace(std::move(study));
}

void NewStudyCommandManager::AssignDefaultPresets(StudyViewModel &study) const
{
    if (auto *generator
        = qobject_cast<Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel *>(&study);
        generator && m_EphemerisPresets)
        if (auto preset = m_EphemerisPresets->GetDefaultPreset())
            generator->ApplyEphemerisPreset(*preset);

    using Qv::AppServices::SwissEph::Presets::BodyListCategory;
    const std::type_info &kind = typeid(study);
    if (kind == typeid(EphemeridesStudyViewModel)
        || kind == typeid(GraphicEphemeridesStudyViewModel)) {
        if (!m_BodyPresets)
            return;
        auto *single
            = qobject_cast<Qv::Controls::SwissEph::ViewModels::EphemeridesStudyViewModelBase *>(
                &study);
        if (auto preset = m_BodyPresets->GetDefaultPreset(IdOf(BodyListCategory::Single)))
            single->Bodies()->ApplyPreset(*preset);
    } else if (kind == typeid(AspectEphemeridesStudyViewModel)
               || kind == typeid(GraphicAspectEphemeridesStudyViewModel)) {
        if (!m_BodyPresets)
            return;
        auto *pairs = qobject_cast<AspectPairStudyViewModelBase *>(&study);
        auto inner = m_BodyPresets->GetDefaultPreset(IdOf(BodyListCategory::DualInner));
        auto outer = m_BodyPresets->GetDefaultPreset(IdOf(BodyListCategory::DualOuter));
        if (inner)
            pairs->InnerBodies()->ApplyPreset(*inner);
        if (outer)
            pairs->OuterBodies()->ApplyPreset(*outer);
    }
}

void NewStudyCommandManager::AddStudyToWorkspace(std::unique_ptr<StudyViewModel> study)
{
    StudyViewModel *added = study.release();
    m_Workspace.StudyViewModels().Add(added);
    m_Workspace.SetSelectedStudyViewModel(added);
    m_Workspace.SetIsDirty(true);
    if (m_Activity)
        Qv::Platform::Async::FireAndForget(
            m_Activity->TransientMessage(QStringLiteral("Study Created")));
}

} // namespace Orvane::ViewModels
