#pragma once

#include <Qv.AppServices.Core/IActivityReportingService.h>
#include <Qv.AppShell.Models/DefaultSettingsModelBase.h>
#include <Qv.AppShell.Models/Workspace.h>
#include <Qv.Controls.SwissEph/ViewModels/StudyViewModel.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.Platform/ObservableObject.h>

#include <QByteArray>
#include <QMetaObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Qv::AppShell::ViewModels {

// How a study view model is written to text and read back, as the copy command does it.
struct StudyViewModelContract
{
    std::function<QByteArray(const Controls::SwissEph::ViewModels::StudyViewModel &)> Write;
    // nullptr when the text held no study view model.
    std::function<std::unique_ptr<Controls::SwissEph::ViewModels::StudyViewModel>(
        const QByteArray &)>
        Read;
};

// The view model of the open workspace: its record, default settings and studies, the selected
// study, whether anything is unsaved, locked or generating, and the copy and delete commands.
// It owns its study view models. WorkspaceViewModelBase adds the typed settings.
class WorkspaceViewModelCore : public Platform::ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(Qv::Controls::SwissEph::ViewModels::StudyViewModel *SelectedStudyViewModel READ
                   SelectedStudyViewModel WRITE SetSelectedStudyViewModel NOTIFY
                       SelectedStudyViewModelChanged)
    Q_PROPERTY(bool IsDirty READ IsDirty WRITE SetIsDirty NOTIFY IsDirtyChanged)
    Q_PROPERTY(bool IsLocked READ IsLocked WRITE SetIsLocked NOTIFY IsLockedChanged)
    Q_PROPERTY(bool IsAnyStudyRunning READ IsAnyStudyRunning NOTIFY IsAnyStudyRunningChanged)
    Q_PROPERTY(bool IsSelectedStudyParametersDefined READ IsSelectedStudyParametersDefined NOTIFY
                   IsSelectedStudyParametersDefinedChanged)

    Q_PROPERTY(std::shared_ptr<Qv::AppShell::Models::DefaultSettingsModelBase> DefaultSettingsModel
                   READ DefaultSettings NOTIFY DefaultSettingsModelChanged)
public:
    static constexpr Platform::PropertyName NameProperty{u"Name"};
    static constexpr Platform::PropertyName SelectedStudyViewModelProperty{
        u"SelectedStudyViewModel"};
    static constexpr Platform::PropertyName IsDirtyProperty{u"IsDirty"};
    static constexpr Platform::PropertyName IsLockedProperty{u"IsLocked"};
    static constexpr Platform::PropertyName IsAnyStudyRunningProperty{u"IsAnyStudyRunning"};
    static constexpr Platform::PropertyName IsSelectedStudyParametersDefinedProperty{
        u"IsSelectedStudyParametersDefined"};
    static constexpr Platform::PropertyName DefaultSettingsModelProperty{u"DefaultSettingsModel"};

    using StudyViewModel = Controls::SwissEph::ViewModels::StudyViewModel;
    using StudyList = Platform::ObservableList<StudyViewModel *>;

    ~WorkspaceViewModelCore() override;

    const std::shared_ptr<Models::Workspace> &Workspace() const { return m_Workspace; }
    QString Name() const { return m_Workspace->Name(); }
    void SetName(const QString &name);
    // May be absent (a workspace read from a file without them, until it is repaired).
    const std::shared_ptr<Models::DefaultSettingsModelBase> &DefaultSettings() const
    {
        return m_DefaultSettings;
    }
    // The studies in the order shown; the workspace owns them.
    StudyList &StudyViewModels() const { return *m_StudyViewModels; }
    StudyViewModel *SelectedStudyViewModel() const { return m_SelectedStudyViewModel; }
    void SetSelectedStudyViewModel(StudyViewModel *study);
    bool IsDirty() const { return m_IsDirty; }
    void SetIsDirty(bool value);
    bool IsLocked() const { return m_IsLocked; }
    void SetIsLocked(bool value);
    bool IsAnyStudyRunning() const { return m_RunningStudyCount.load() > 0; }
    bool IsSelectedStudyParametersDefined() const;

    Platform::AsyncCommand *CopyStudyCmd() const { return m_CopyStudyCmd; }
    Platform::AsyncCommand *DeleteStudyCmd() const { return m_DeleteStudyCmd; }

    // Clears IsDirty of every study, then of the workspace.
    void ResetIsDirty();
    // Not locked, a study selected, and that study not generating.
    bool CanExecuteStudyCommand() const;
    // Grows with every edit of the workspace or of one of its studies (each time something is
    // made dirty, also when it already was), so that a save can tell whether edits arrived
    // after it took its copy.
    std::uint64_t ChangeCount() const { return m_ChangeCount; }

    // Selects nothing, disposes and releases every study, empties the list; once.
    virtual void Dispose();

    // The contract the copy command writes and reads a study view model with.
    virtual const StudyViewModelContract &StudyViewModelInfo() const = 0;
    // Drops the results of a study (record studies; others keep theirs).
    virtual void ClearStudyResults(StudyViewModel &study) = 0;
    // Re-evaluates the availability of the study commands.
    virtual void RefreshStudyCommands();

signals:
    void NameChanged();
    void DefaultSettingsModelChanged();
    void SelectedStudyViewModelChanged();
    void IsDirtyChanged();
    void IsLockedChanged();
    void IsAnyStudyRunningChanged();
    void IsSelectedStudyParametersDefinedChanged();

protected:
    WorkspaceViewModelCore(
        std::shared_ptr<Models::Workspace> workspace,
        std::shared_ptr<Models::DefaultSettingsModelBase> defaultSettings,
        std::vector<std::unique_ptr<StudyViewModel>> studies,
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
        std::shared_ptr<AppServices::Core::IActivityReportingService> activity,
        QObject *parent = nullptr);

    void ReplaceDefaultSettingsCore(std::shared_ptr<Models::DefaultSettingsModelBase> settings);

    QCoro::Task<void> ExecuteCopyStudyCmd();
    QCoro::Task<void> ExecuteDeleteStudyCmd();

private:
    void SyncStudySubscriptions();
    void SubscribeToStudyEvents(StudyViewModel *study);
    void UnsubscribeFromStudyEvents(StudyViewModel *study);
    void OnStudyListChanged(const Platform::ListChange &change);
    void OnStudyGenerationStarted();
    void OnStudyGenerationStopped();
    void Adopt(StudyViewModel *study);
    void Release(StudyViewModel *study);
    void ShowTransientMessage(const QString &text);

    std::shared_ptr<Models::Workspace> m_Workspace;
    std::shared_ptr<Models::DefaultSettingsModelBase> m_DefaultSettings;
    StudyList *m_StudyViewModels;
    StudyViewModel *m_SelectedStudyViewModel = nullptr;
    std::vector<QMetaObject::Connection> m_SelectedStudyWatches;
    std::unordered_map<StudyViewModel *, std::vector<QMetaObject::Connection>> m_StudySubscriptions;
    std::shared_ptr<DialogServices::IShowMessageDialogService> m_MessageDialogs;
    std::shared_ptr<DialogServices::IOperationFailureReporter> m_FailureReporter;
    std::shared_ptr<AppServices::Core::IActivityReportingService> m_Activity;
    Platform::AsyncCommand *m_CopyStudyCmd;
    Platform::AsyncCommand *m_DeleteStudyCmd;
    std::atomic<int> m_RunningStudyCount{0};
    std::uint64_t m_ChangeCount = 0;
    bool m_Disposed = false;
    bool m_IsDirty = false;
    bool m_IsLocked = false;
};

// The typed form over the application's default-settings model.
template<typename TSettings>
class WorkspaceViewModelBase : public WorkspaceViewModelCore
{
public:
    std::shared_ptr<TSettings> DefaultSettingsModel() const
    {
        return std::static_pointer_cast<TSettings>(DefaultSettings());
    }
    // The settings must be present (ArgumentNullError "defaultSettingsModel").
    void ReplaceDefaultSettings(std::shared_ptr<TSettings> defaultSettingsModel)
    {
        if (!defaultSettingsModel)
            throw Platform::ArgumentNullError(QStringLiteral("defaultSettingsModel"));
        ReplaceDefaultSettingsCore(std::move(defaultSettingsModel));
    }

protected:
    // The default settings may be absent.
    WorkspaceViewModelBase(
        std::shared_ptr<Models::Workspace> workspace,
        std::shared_ptr<TSettings> defaultSettingsModel,
        std::vector<std::unique_ptr<StudyViewModel>> studies,
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
        std::shared_ptr<AppServices::Core::IActivityReportingService> activity,
        QObject *parent = nullptr)
        : WorkspaceViewModelCore(std::move(workspace), std::move(defaultSettingsModel),
                                 std::move(studies), std::move(messageDialogs),
                                 std::move(failureReporter), std::move(activity), parent)
    { }
};

} // namespace Qv::AppShell::ViewModels
