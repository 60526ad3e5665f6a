#pragma once

#include "EnumChoiceFacet.h"
#include "EphemerisPresetCommandManager.h"
#include "EphemerisStudyServices.h"
#include "IEphemerisGeneratorStudyViewModel.h"
#include "StudyViewModel.h"

#include <Qv.AppServices.Core/Presets/PresetCommandSet.h>
#include <Qv.Controls.Contracts/IStudyResultsViewModel.h>
#include <Qv.RecordGenerators/Export/ExportColumn.h>
#include <Qv.SwissEphemeris/IEphemerisGeneratorStudy.h>

#include <QCoro/QCoroTask>

#include <QMetaObject>

#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// The study view models that generate from ephemeris settings: the settings forwarded to the
// study model, their three choices and presets, the run state with the Generate, Cancel, Export
// and Unlock commands, and the events at the start and end of every run. The arrangement of the
// study's records grid is kept here too.
//
// Construction of a study kind ends with InitializeCoordinateOrigins(); until then the
// overridable reactions to the study's own changes are held back, since the derived parts they
// belong to are not built yet.
class EphemerisGeneratorStudyViewModel :
    public StudyViewModel,
    public virtual IEphemerisGeneratorStudyViewModel,
    public Contracts::ViewModels::IStudyResultsViewModel
{
    Q_OBJECT
    Q_PROPERTY(bool IsRunning READ IsRunning WRITE SetIsRunning NOTIFY IsRunningChanged)
    Q_PROPERTY(
        bool IsRunComplete READ IsRunComplete WRITE SetIsRunComplete NOTIFY IsRunCompleteChanged)
    Q_PROPERTY(int PercentComplete READ PercentComplete WRITE SetPercentComplete NOTIFY
                   PercentCompleteChanged)

    Q_PROPERTY(std::shared_ptr<Qv::SwissEphemeris::Location> SelectedLocation READ SelectedLocation
                   WRITE SetSelectedLocation NOTIFY SelectedLocationChanged)
    Q_PROPERTY(std::shared_ptr<Qv::SwissEphemeris::Location> Location READ Location WRITE
                   SetLocation NOTIFY LocationChanged)
    Q_PROPERTY(Qv::SwissEphemeris::ZodiacSystem ZodiacSystem READ ZodiacSystem WRITE SetZodiacSystem
                   NOTIFY ZodiacSystemChanged)
    Q_PROPERTY(Qv::SwissEphemeris::CoordinateOrigin CoordinateOrigin READ CoordinateOrigin WRITE
                   SetCoordinateOrigin NOTIFY CoordinateOriginChanged)
    Q_PROPERTY(Qv::SwissEphemeris::ReferencePlane ReferencePlane READ ReferencePlane WRITE
                   SetReferencePlane NOTIFY ReferencePlaneChanged)
    Q_PROPERTY(Qv::Platform::DateTime StartDateTime READ StartDateTime WRITE SetStartDateTime NOTIFY
                   StartDateTimeChanged)
    Q_PROPERTY(Qv::Platform::DateTime EndDateTime READ EndDateTime WRITE SetEndDateTime NOTIFY
                   EndDateTimeChanged)
public:
    static constexpr Platform::PropertyName ZodiacSystemProperty{u"ZodiacSystem"};
    static constexpr Platform::PropertyName CoordinateOriginProperty{u"CoordinateOrigin"};
    static constexpr Platform::PropertyName ReferencePlaneProperty{u"ReferencePlane"};

    using LocationPtr = std::shared_ptr<SwissEphemeris::Location>;
    using LocationList = Platform::ObservableList<LocationPtr>;
    using EphemerisPreset = AppServices::SwissEph::Presets::EphemerisPreset;

    ~EphemerisGeneratorStudyViewModel() override;

    using StudyViewModel::Dispose;

    // The shared locations list (the locations data service's own collection).
    LocationList *Locations() const { return m_Locations; }
    // The entry chosen in the location drop-down; starts empty. Choosing one sets Location.
    LocationPtr SelectedLocation() const { return m_SelectedLocation; }
    void SetSelectedLocation(LocationPtr location);

    // The settings of the model. Each setter writes a different value through, announces it and
    // makes the study dirty.
    LocationPtr Location() const override;
    void SetLocation(LocationPtr location);
    SwissEphemeris::ZodiacSystem ZodiacSystem() const override;
    void SetZodiacSystem(SwissEphemeris::ZodiacSystem value);
    // A change across heliocentric and the other origins gives the model another body set;
    // OnEphemerisModelChanged() follows.
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const override;
    virtual void SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value);
    // A change is announced, makes the study dirty and then raises ReferencePlaneChanged.
    SwissEphemeris::ReferencePlane ReferencePlane() const override;
    void SetReferencePlane(SwissEphemeris::ReferencePlane value);
    Platform::DateTime StartDateTime() const;
    void SetStartDateTime(const Platform::DateTime &value);
    Platform::DateTime EndDateTime() const;
    void SetEndDateTime(const Platform::DateTime &value);

    EnumChoiceFacet<SwissEphemeris::ZodiacSystem> *ZodiacSystemChoice() const
    {
        return m_ZodiacSystemChoice;
    }
    EnumChoiceFacet<SwissEphemeris::CoordinateOrigin> *CoordinateOriginChoice() const
    {
        return m_CoordinateOriginChoice;
    }
    EnumChoiceFacet<SwissEphemeris::ReferencePlane> *ReferencePlaneChoice() const
    {
        return m_ReferencePlaneChoice;
    }

    const std::shared_ptr<Contracts::IPresetManager<EphemerisPreset>> &
    EphemerisPresetManager() const
    {
        return m_Services->EphemerisPresetManager;
    }
    AppServices::Core::Presets::PresetCommandSet<EphemerisPreset> *EphemerisPresetCommands() const
    {
        return m_EphemerisPresetCommands.get();
    }

    // Starts as a new empty layout.
    std::shared_ptr<Library::DataGridLayout> DataGridLayout() const override
    {
        return m_DataGridLayout;
    }
    // Ignores none and the layout already held; otherwise keeps the new layout and watches its
    // columns: any change there makes the study dirty. Announces nothing.
    void SetDataGridLayout(std::shared_ptr<Library::DataGridLayout> layout) override;

    bool IsLocked() const override { return StudyViewModel::IsLocked(); }
    bool IsRunning() const override { return m_IsRunning; }
    void SetIsRunning(bool value);
    bool IsRunComplete() const override { return m_IsRunComplete; }
    void SetIsRunComplete(bool value) override;
    int PercentComplete() const override { return m_PercentComplete; }
    void SetPercentComplete(int value);

    Platform::AsyncCommand *GenerateCmd() const override { return m_GenerateCmd; }
    Platform::Command *CancelGenerationCmd() const override { return m_CancelGenerationCmd; }
    Platform::AsyncCommand *ExportToCsvCmd() const override { return m_ExportToCsvCmd; }
    Platform::AsyncCommand *UnlockStudyCmd() const override { return m_UnlockStudyCmd; }

    // Chooses the preset's location, then its zodiac, origin and plane where they are offered.
    void ApplyEphemerisPreset(const EphemerisPreset &preset) override;

    // Each raises its signal with the study's id.
    void NotifyGenerationStarted();
    void NotifyGenerationStopped();
    void NotifyGenerationComplete();

    // Offers GetCoordinateOrigins() to CoordinateOriginChoice: the last step of the constructor
    // of every study kind.
    void InitializeCoordinateOrigins();

    // The origins the study offers; every origin at this level.
    virtual std::vector<SwissEphemeris::CoordinateOrigin> GetCoordinateOrigins() const;
    // The run behind GenerateCmd; nothing at this level.
    virtual QCoro::Task<void> ExecuteGenerateCmd();
    // Empties the results; nothing at this level.
    virtual void ClearResults() { }
    // The model's body set was replaced by an origin change; nothing at this level.
    virtual void OnEphemerisModelChanged() { }
    // What the results are called ("Records"), in the export and unlock texts.
    virtual QString ResultsNoun() const = 0;
    // IsRunComplete changed; nothing at this level.
    virtual void OnRunCompleteChanged() { }
    // Brings the statistics of the results up to date; nothing at this level.
    virtual QCoro::Task<void> UpdateStats();
    // Writes the results to the file; nothing at this level. The export flow reports failures.
    virtual QCoro::Task<void>
    ExportResultsToCsv(QString path, std::vector<RecordGenerators::Export::ExportColumn> columns);
    // Whether GenerateCmd may run; never at this level.
    virtual bool CanExecuteGenerateCmd() const { return false; }

    // The bare file name offered for the export: the study's name with path separators and
    // characters that no file name may hold replaced by "_", trailing dots and blanks trimmed.
    static QString SuggestedFileName(const QString &studyName);

signals:
    void SelectedLocationChanged();
    void LocationChanged();
    void ZodiacSystemChanged();
    void CoordinateOriginChanged();
    // After the plane changed and the study was made dirty.
    void ReferencePlaneChanged();
    void StartDateTimeChanged();
    void EndDateTimeChanged();
    void IsRunningChanged();
    void IsRunCompleteChanged();
    void PercentCompleteChanged();
    // At the start and at the end of every generation run, whatever its outcome.
    void GenerationStarted(const QUuid &studyId);
    void GenerationStopped(const QUuid &studyId);
    // After a run has delivered its results.
    void ResultsGenerated(const QUuid &studyId);

protected:
    // The model must also be a study (IStudy); otherwise ArgumentError ("generatorStudy").
    EphemerisGeneratorStudyViewModel(
        std::shared_ptr<SwissEphemeris::IEphemerisGeneratorStudy> model,
        std::shared_ptr<const EphemerisStudyServices> services, QObject *parent = nullptr);

    void Dispose(bool disposing) override;

    const EphemerisStudyServices &Services() const { return *m_Services; }
    const std::shared_ptr<const EphemerisStudyServices> &SharedServices() const
    {
        return m_Services;
    }
    // Construction has reached InitializeCoordinateOrigins(): overridable reactions may run.
    bool IsInitialized() const { return m_IsInitialized; }
    void SetIsRunCompleteQuietly(bool value) { m_IsRunComplete = value; }

    // The cancellation of the run under way: a new source for a run, requested by
    // CancelGenerationCmd and by disposal, dropped when the run ends.
    std::stop_token BeginCancellation();
    void EndCancellation();

private:
    void OnOwnPropertyChanged(const QString &propertyName);
    void WatchColumnLayouts();
    void RecomputeParametersDefined();
    QCoro::Task<void> ExecuteExportToCsvCmd(QVariant parameter);
    QCoro::Task<void> ExecuteUnlockStudyCmd();

    template<typename T, typename Read, typename Write>
    bool ForwardSetting(const T &value, Read read, Write write, Platform::PropertyName propertyName,
                        void (EphemerisGeneratorStudyViewModel::*notify)());

    std::shared_ptr<SwissEphemeris::IEphemerisGeneratorStudy> m_SettingsModel;
    std::shared_ptr<const EphemerisStudyServices> m_Services;
    std::shared_ptr<Library::DataGridLayout> m_DataGridLayout;
    QMetaObject::Connection m_ColumnLayoutsWatch;
    QMetaObject::Connection m_OwnPropertyWatch;
    LocationList *m_Locations = nullptr;
    LocationPtr m_SelectedLocation;
    EnumChoiceFacet<SwissEphemeris::ZodiacSystem> *m_ZodiacSystemChoice = nullptr;
    EnumChoiceFacet<SwissEphemeris::CoordinateOrigin> *m_CoordinateOriginChoice = nullptr;
    EnumChoiceFacet<SwissEphemeris::ReferencePlane> *m_ReferencePlaneChoice = nullptr;
    std::unique_ptr<AppServices::Core::Presets::PresetCommandSet<EphemerisPreset>>
        m_EphemerisPresetCommands;
    Platform::AsyncCommand *m_GenerateCmd = nullptr;
    Platform::Command *m_CancelGenerationCmd = nullptr;
    Platform::AsyncCommand *m_ExportToCsvCmd = nullptr;
    Platform::AsyncCommand *m_UnlockStudyCmd = nullptr;
    bool m_IsRunning = false;
    bool m_IsRunComplete = false;
    int m_PercentComplete = 0;
    std::optional<std::stop_source> m_CancellationSource;
    bool m_IsInitialized = false;
    bool m_IsDisposed = false;
};

} // namespace Qv::Controls::SwissEph::ViewModels
