#include "EphemerisGeneratorStudyViewModel.h"

#include "DialogOwner.h"
#include "IEphemerisStudySettingsViewModel.h"
#include "Internal/PresetCommandAvailability.h"

#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TypeName.h>

#include <QMetaMethod>
#include <QPointer>

#include <typeinfo>

namespace Qv::Controls::SwissEph::ViewModels {

using namespace SwissEphemeris;
using DialogServices::MessageDialogResponse;

namespace {

std::shared_ptr<RecordGenerators::Studies::IStudy>
RequireStudy(const std::shared_ptr<IEphemerisGeneratorStudy> &model)
{
    if (!model)
        throw Platform::ArgumentNullError(QStringLiteral("generatorStudy"));
    auto study = std::dynamic_pointer_cast<RecordGenerators::Studies::IStudy>(model);
    if (!study) {
        const auto &settings = *model;
        throw Platform::ArgumentError(
            Platform::DemangledName(typeid(settings))
                + QStringLiteral(
                    " implements IEphemerisGeneratorStudy but not IStudy. Every generator study "
                    "model must implement both: the settings contract this view model reads, and "
                    "the identity contract StudyViewModel wraps."),
            QStringLiteral("generatorStudy"));
    }
    return study;
}

const std::type_info &KindOf(const std::shared_ptr<const EphemerisBodies> &bodies)
{
    if (!bodies)
        return typeid(void);
    const EphemerisBodies &kind = *bodies;
    return typeid(kind);
}

} // namespace

EphemerisGeneratorStudyViewModel::EphemerisGeneratorStudyViewModel(
    std::shared_ptr<IEphemerisGeneratorStudy> model,
    std::shared_ptr<const EphemerisStudyServices> services, QObject *parent)
    : StudyViewModel(RequireStudy(model), parent)
    , m_SettingsModel(std::move(model))
    , m_Services(std::move(services))
    , m_DataGridLayout(std::make_shared<Library::DataGridLayout>())
{
    if (!m_Services)
        throw Platform::ArgumentNullError(QStringLiteral("services"));
    if (!m_Services->LocationsDataService)
        throw Platform::ArgumentNullError(QStringLiteral("locationsDataService"));
    m_Locations = &m_Services->LocationsDataService->Items();

    auto presetManager = std::make_shared<EphemerisPresetCommandManager>(
        m_Services->EphemerisPresetManager, m_Services->StudyDialogService, *this);

    m_ZodiacSystemChoice = new EnumChoiceFacet<SwissEphemeris::ZodiacSystem>(
        [this] { return m_SettingsModel->ZodiacSystem(); },
        [this](SwissEphemeris::ZodiacSystem value) { SetZodiacSystem(value); }, {}, std::nullopt,
        this);
    m_CoordinateOriginChoice = new EnumChoiceFacet<SwissEphemeris::CoordinateOrigin>(
        [this] { return CoordinateOrigin(); },
        [this](SwissEphemeris::CoordinateOrigin value) { SetCoordinateOrigin(value); }, {},
        std::nullopt, this);
    m_ReferencePlaneChoice = new EnumChoiceFacet<SwissEphemeris::ReferencePlane>(
        [this] { return m_SettingsModel->ReferencePlane(); },
        [this](SwissEphemeris::ReferencePlane value) { SetReferencePlane(value); }, {},
        std::nullopt, this);

    m_EphemerisPresetCommands
        = std::make_unique<AppServices::Core::Presets::PresetCommandSet<EphemerisPreset>>(
            std::move(presetManager));

    m_GenerateCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteGenerateCmd(); },
        [this](const QVariant &) { return CanExecuteGenerateCmd(); }, this);
    m_CancelGenerationCmd = new Platform::Command(
        [this](const QVariant &) {
            if (m_CancellationSource)
                m_CancellationSource->request_stop();
        },
        [this](const QVariant &) { return m_IsRunning; }, this);
    m_ExportToCsvCmd = new Platform::AsyncCommand(
        [this](QVariant parameter) { return ExecuteExportToCsvCmd(std::move(parameter)); },
        [this](const QVariant &) { return m_IsRunComplete; }, this);
    m_UnlockStudyCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteUnlockStudyCmd(); },
        [this](const QVariant &) { return IsLocked() && !m_IsRunning; }, this);

    m_OwnPropertyWatch = connect(this, &ObservableObject::PropertyChanged, this,
                                 &EphemerisGeneratorStudyViewModel::OnOwnPropertyChanged);
    WatchColumnLayouts();
}

EphemerisGeneratorStudyViewModel::~EphemerisGeneratorStudyViewModel()
{
    // A run still under way stops; its coroutine finds the study gone.
    if (m_CancellationSource)
        m_CancellationSource->request_stop();
}

template<typename T, typename Read, typename Write>
bool EphemerisGeneratorStudyViewModel::ForwardSetting(
    const T &value, Read read, Write write, Platform::PropertyName propertyName,
    void (EphemerisGeneratorStudyViewModel::*notify)())
{
    if (read() == value)
        return false;
    OnPropertyChanging(propertyName);
    write(value);
    if (notify)
        OnPropertyChanged(propertyName, notify);
    else
        OnPropertyChanged(propertyName);
    return true;
}

void EphemerisGeneratorStudyViewModel::SetSelectedLocation(LocationPtr location)
{
    if (!SetProperty(m_SelectedLocation, location, IStudySettingsFields::SelectedLocationProperty,
                     &EphemerisGeneratorStudyViewModel::SelectedLocationChanged))
        return;
    if (m_SelectedLocation)
        SetLocation(m_SelectedLocation);
}

EphemerisGeneratorStudyViewModel::LocationPtr EphemerisGeneratorStudyViewModel::Location() const
{
    return m_SettingsModel->Location();
}

void EphemerisGeneratorStudyViewModel::SetLocation(LocationPtr location)
{
    // Locations are the same place only when they are the same object.
    if (ForwardSetting(
            location, [this] { return m_SettingsModel->Location(); },
            [this](const LocationPtr &value) { m_SettingsModel->SetLocation(value); },
            IEphemerisStudySettingsViewModel::LocationProperty,
            &EphemerisGeneratorStudyViewModel::LocationChanged))
        SetIsDirty(true);
}

SwissEphemeris::ZodiacSystem EphemerisGeneratorStudyViewModel::ZodiacSystem() const
{
    return m_SettingsModel->ZodiacSystem();
}

void EphemerisGeneratorStudyViewModel::SetZodiacSystem(SwissEphemeris::ZodiacSystem value)
{
    if (!ForwardSetting(
            value, [this] { return m_SettingsModel->ZodiacSystem(); },
            [this](SwissEphemeris::ZodiacSystem v) { m_SettingsModel->SetZodiacSystem(v); },
            ZodiacSystemProperty, &EphemerisGeneratorStudyViewModel::ZodiacSystemChanged))
        return;
    if (m_ZodiacSystemChoice)
        m_ZodiacSystemChoice->Refresh();
    SetIsDirty(true);
}

SwissEphemeris::CoordinateOrigin EphemerisGeneratorStudyViewModel::CoordinateOrigin() const
{
    return m_SettingsModel->CoordinateOrigin();
}

void EphemerisGeneratorStudyViewModel::SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value)
{
    const std::type_info &kindBefore = KindOf(m_SettingsModel->EphemerisBodies());
    if (!ForwardSetting(
            value, [this] { return m_SettingsModel->CoordinateOrigin(); },
            [this](SwissEphemeris::CoordinateOrigin v) { m_SettingsModel->SetCoordinateOrigin(v); },
            CoordinateOriginProperty, &EphemerisGeneratorStudyViewModel::CoordinateOriginChanged))
        return;
    if (m_CoordinateOriginChoice)
        m_CoordinateOriginChoice->Refresh();
    if (KindOf(m_SettingsModel->EphemerisBodies()) != kindBefore)
        OnEphemerisModelChanged();
    SetIsDirty(true);
}

SwissEphemeris::ReferencePlane EphemerisGeneratorStudyViewModel::ReferencePlane() const
{
    return m_SettingsModel->ReferencePlane();
}

void EphemerisGeneratorStudyViewModel::SetReferencePlane(SwissEphemeris::ReferencePlane value)
{
    // ReferencePlaneChanged is the event that follows the whole change, not the announcement.
    if (!ForwardSetting(
            value, [this] { return m_SettingsModel->ReferencePlane(); },
            [this](SwissEphemeris::ReferencePlane v) { m_SettingsModel->SetReferencePlane(v); },
            ReferencePlaneProperty, nullptr))
        return;
    if (m_ReferencePlaneChoice)
        m_ReferencePlaneChoice->Refresh();
    SetIsDirty(true);
    emit ReferencePlaneChanged();
}

Platform::DateTime EphemerisGeneratorStudyViewModel::StartDateTime() const
{
    return m_SettingsModel->StartDateTime();
}

void EphemerisGeneratorStudyViewModel::SetStartDateTime(const Platform::DateTime &value)
{
    if (ForwardSetting(
            value, [this] { return m_SettingsModel->StartDateTime(); },
            [this](const Platform::DateTime &v) { m_SettingsModel->SetStartDateTime(v); },
            IStudySettingsFields::StartDateTimeProperty,
            &EphemerisGeneratorStudyViewModel::StartDateTimeChanged))
        SetIsDirty(true);
}

Platform::DateTime EphemerisGeneratorStudyViewModel::EndDateTime() const
{
    return m_SettingsModel->EndDateTime();
}

void EphemerisGeneratorStudyViewModel::SetEndDateTime(const Platform::DateTime &value)
{
    if (ForwardSetting(
            value, [this] { return m_SettingsModel->EndDateTime(); },
            [this](const Platform::DateTime &v) { m_SettingsModel->SetEndDateTime(v); },
            IStudySettingsFields::EndDateTimeProperty,
            &EphemerisGeneratorStudyViewModel::EndDateTimeChanged))
        SetIsDirty(true);
}

void EphemerisGeneratorStudyViewModel::SetDataGridLayout(
    std::shared_ptr<Library::DataGridLayout> layout)
{
    if (!layout || layout == m_DataGridLayout)
        return;
    disconnect(m_ColumnLayoutsWatch);
    m_DataGridLayout = std::move(layout);
    WatchColumnLayouts();
}

void EphemerisGeneratorStudyViewModel::WatchColumnLayouts()
{
    m_ColumnLayoutsWatch
        = connect(m_DataGridLayout->ColumnLayouts().get(), &Platform::ObservableListBase::changed,
                  this, [this] { SetIsDirty(true); });
}

void EphemerisGeneratorStudyViewModel::SetIsRunning(bool value)
{
    SetProperty(m_IsRunning, value, IsRunningProperty,
                &EphemerisGeneratorStudyViewModel::IsRunningChanged);
}

void EphemerisGeneratorStudyViewModel::SetIsRunComplete(bool value)
{
    SetProperty(m_IsRunComplete, value, IsRunCompleteProperty,
                &EphemerisGeneratorStudyViewModel::IsRunCompleteChanged);
}

void EphemerisGeneratorStudyViewModel::SetPercentComplete(int value)
{
    SetProperty(m_PercentComplete, value, PercentCompleteProperty,
                &EphemerisGeneratorStudyViewModel::PercentCompleteChanged);
}

void EphemerisGeneratorStudyViewModel::ApplyEphemerisPreset(const EphemerisPreset &preset)
{
    SetSelectedLocation(preset.Location());
    m_ZodiacSystemChoice->TrySelect(preset.ZodiacSystem());
    m_CoordinateOriginChoice->TrySelect(preset.CoordinateOrigin());
    m_ReferencePlaneChoice->TrySelect(preset.ReferencePlane());
}

void EphemerisGeneratorStudyViewModel::NotifyGenerationStarted()
{
    emit GenerationStarted(Id());
}

void EphemerisGeneratorStudyViewModel::NotifyGenerationStopped()
{
    emit GenerationStopped(Id());
}

void EphemerisGeneratorStudyViewModel::NotifyGenerationComplete()
{
    emit ResultsGenerated(Id());
}

void EphemerisGeneratorStudyViewModel::InitializeCoordinateOrigins()
{
    m_IsInitialized = true;
    m_CoordinateOriginChoice->Offer(GetCoordinateOrigins());
}

std::vector<SwissEphemeris::CoordinateOrigin>
EphemerisGeneratorStudyViewModel::GetCoordinateOrigins() const
{
    return EnumItems::GetValues<SwissEphemeris::CoordinateOrigin>();
}

QCoro::Task<void> EphemerisGeneratorStudyViewModel::ExecuteGenerateCmd()
{
    co_return;
}

QCoro::Task<void> EphemerisGeneratorStudyViewModel::UpdateStats()
{
    co_return;
}

QCoro::Task<void> EphemerisGeneratorStudyViewModel::ExportResultsToCsv(
    QString, std::vector<RecordGenerators::Export::ExportColumn>)
{
    co_return;
}

QString EphemerisGeneratorStudyViewModel::SuggestedFileName(const QString &studyName)
{
    // Characters no file name may hold on the systems the program runs on.
    static const QString Forbidden = QStringLiteral("<>:\"/\\|?*");
    QString name = studyName;
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || Forbidden.contains(c))
            c = QLatin1Char('_');
    }
    qsizetype end = name.size();
    while (end > 0 && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1).isSpace()))
        --end;
    name.truncate(end);
    return name;
}

std::stop_token EphemerisGeneratorStudyViewModel::BeginCancellation()
{
    m_CancellationSource.emplace();
    return m_CancellationSource->get_token();
}

void EphemerisGeneratorStudyViewModel::EndCancellation()
{
    m_CancellationSource.reset();
}

void EphemerisGeneratorStudyViewModel::OnOwnPropertyChanged(const QString &propertyName)
{
    if (propertyName == IsLockedProperty) {
        m_UnlockStudyCmd->NotifyCanExecuteChanged();
        Internal::NotifyPresetCommandsCanExecuteChanged(*m_EphemerisPresetCommands);
        RecomputeParametersDefined();
    } else if (propertyName == IsParametersDefinedProperty) {
        m_GenerateCmd->NotifyCanExecuteChanged();
    } else if (propertyName == IsRunCompleteProperty) {
        m_ExportToCsvCmd->NotifyCanExecuteChanged();
        if (m_IsInitialized)
            OnRunCompleteChanged();
    } else if (propertyName == IsRunningProperty) {
        m_GenerateCmd->NotifyCanExecuteChanged();
        m_CancelGenerationCmd->NotifyCanExecuteChanged();
        m_UnlockStudyCmd->NotifyCanExecuteChanged();
    } else if (propertyName != IsDirtyProperty && propertyName != PercentCompleteProperty) {
        RecomputeParametersDefined();
    }
}

void EphemerisGeneratorStudyViewModel::RecomputeParametersDefined()
{
    if (m_IsInitialized)
        SetIsParametersDefined(ParametersAreDefined());
}

QCoro::Task<void> EphemerisGeneratorStudyViewModel::ExecuteExportToCsvCmd(QVariant parameter)
{
    // The services outlive the study; the study may be deleted while the dialogs are open.
    const QPointer<EphemerisGeneratorStudyViewModel> self(this);
    const std::shared_ptr<const EphemerisStudyServices> services = m_Services;
    const QString noun = ResultsNoun();
    auto columns = parameter.value<std::vector<RecordGenerators::Export::ExportColumn>>();

    auto asking = services->StudyDialogService->ShowSaveFileDialogAsync(
        QStringLiteral("Export ") + noun, SuggestedFileName(m_SettingsModel->Name()),
        QStringLiteral(".csv"), QStringLiteral("CSV Files"), {QStringLiteral("*.csv")},
        {QStringLiteral("text/csv")}, {QStringLiteral("public.comma-separated-values-text")});
    const std::optional<QString> path = co_await std::move(asking);
    if (!self || !path || path->isEmpty())
        co_return;

    services->ActivityReportingService->ActivityUnderway(QStringLiteral("Exporting ") + noun);
    auto exporting = DialogServices::RunReportingFailure(
        services->FailureReporter,
        {.Operation = QStringLiteral("exporting the ") + noun.toLower(),
         .Owner = DialogOwner::MainWindow()},
        [&] { return ExportResultsToCsv(*path, std::move(columns)); });
    const bool exported = co_await std::move(exporting);
    Platform::Async::FireAndForget(services->ActivityReportingService->SetIdleState(
        exported ? QStringLiteral("Export Complete") : QStringLiteral("Export Failed")));
}

QCoro::Task<void> EphemerisGeneratorStudyViewModel::ExecuteUnlockStudyCmd()
{
    const QPointer<EphemerisGeneratorStudyViewModel> self(this);
    const std::shared_ptr<const EphemerisStudyServices> services = m_Services;
    auto asking = services->MessageDialogService->ShowYesNoDialogAsync(
        QStringLiteral("Confirmation Request"),
        QStringLiteral("Unlock the study? The ") + ResultsNoun().toLower()
            + QStringLiteral(" for the study will be deleted when the study is unlocked."),
        DialogOwner::MainWindow());
    const MessageDialogResponse answer = co_await std::move(asking);
    if (!self || answer != MessageDialogResponse::Yes)
        co_return;
    ClearResults();
    SetIsDirty(true);
    SetIsRunComplete(false);
    SetIsLocked(false);
    Platform::Async::FireAndForget(
        services->ActivityReportingService->SetIdleState(QStringLiteral("Study Unlocked")));
}

void EphemerisGeneratorStudyViewModel::Dispose(bool disposing)
{
    if (m_IsDisposed)
        return;
    if (disposing) {
        disconnect(m_OwnPropertyWatch);
        if (m_CancellationSource) {
            m_CancellationSource->request_stop();
            m_CancellationSource.reset();
        }
        disconnect(m_ColumnLayoutsWatch);
        // Every handler of the events goes, whoever connected it.
        for (const QMetaMethod &event :
             {QMetaMethod::fromSignal(&EphemerisGeneratorStudyViewModel::ReferencePlaneChanged),
              QMetaMethod::fromSignal(&EphemerisGeneratorStudyViewModel::ResultsGenerated),
              QMetaMethod::fromSignal(&EphemerisGeneratorStudyViewModel::GenerationStarted),
              QMetaMethod::fromSignal(&EphemerisGeneratorStudyViewModel::GenerationStopped)})
            disconnect(this, event, nullptr, QMetaMethod());
    }
    m_IsDisposed = true;
    StudyViewModel::Dispose(disposing);
}

} // namespace Qv::Controls::SwissEph::ViewModels
