#include "WorkspaceViewModelCore.h"

#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemerisGeneratorStudyViewModel.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/Required.h>

#include <QPointer>
#include <QUuid>

#include <algorithm>

namespace Qv::AppShell::ViewModels {

using Controls::SwissEph::ViewModels::DialogOwner;
using Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel;
using Controls::SwissEph::ViewModels::IEphemerisGeneratorStudyViewModel;
using DialogServices::MessageDialogResponse;
using Platform::Required;

namespace {

const QString CopyMarker = QStringLiteral("(copy)");

} // namespace

WorkspaceViewModelCore::WorkspaceViewModelCore(
    std::shared_ptr<Models::Workspace> workspace,
    std::shared_ptr<Models::DefaultSettingsModelBase> defaultSettings,
    std::vector<std::unique_ptr<StudyViewModel>> studies,
    std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
    std::shared_ptr<AppServices::Core::IActivityReportingService> activity, QObject *parent)
    : ObservableObject(parent)
    , m_Workspace(Required(std::move(workspace), "workspace"))
    , m_DefaultSettings(std::move(defaultSettings))
    , m_StudyViewModels(new StudyList(this))
    , m_MessageDialogs(Required(std::move(messageDialogs), "messageDialogs"))
    , m_FailureReporter(Required(std::move(failureReporter), "failureReporter"))
    , m_Activity(Required(std::move(activity), "activity"))
{
    if (std::any_of(studies.begin(), studies.end(), [](const auto &study) { return !study; }))
        throw Platform::ArgumentNullError(QStringLiteral("studyViewModels"));
    std::vector<StudyViewModel *> adopted;
    for (auto &study : studies) {
        Adopt(study.get());
        adopted.push_back(study.release());
    }
    m_StudyViewModels->ResetTo(std::move(adopted));
    connect(m_StudyViewModels, &Platform::ObservableListBase::changed, this,
            &WorkspaceViewModelCore::OnStudyListChanged);
    SyncStudySubscriptions();

    const auto canExecute = [this](const QVariant &) {
        return CanExecuteStudyCommand();
    };
    m_CopyStudyCmd = new Platform::AsyncCommand([this](QVariant) { return ExecuteCopyStudyCmd(); },
                                                canExecute, this);
    m_DeleteStudyCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteDeleteStudyCmd(); }, canExecute, this);
}

WorkspaceViewModelCore::~WorkspaceViewModelCore()
{
    // The studies are children and die after this object's members; no notification of theirs
    // may reach it on the way.
    for (const QMetaObject::Connection &watch : m_SelectedStudyWatches)
        disconnect(watch);
    for (auto &[study, connections] : m_StudySubscriptions) {
        for (const QMetaObject::Connection &connection : connections)
            disconnect(connection);
    }
}

void WorkspaceViewModelCore::SetName(const QString &name)
{
    if (m_Workspace->Name() == name)
        return;
    OnPropertyChanging(NameProperty);
    m_Workspace->SetName(name);
    OnPropertyChanged(NameProperty, &WorkspaceViewModelCore::NameChanged);
}

void WorkspaceViewModelCore::SetSelectedStudyViewModel(StudyViewModel *study)
{
    if (!SetProperty(m_SelectedStudyViewModel, study, SelectedStudyViewModelProperty,
                     &WorkspaceViewModelCore::SelectedStudyViewModelChanged))
        return;
    for (const QMetaObject::Connection &watch : m_SelectedStudyWatches)
        disconnect(watch);
    m_SelectedStudyWatches.clear();
    if (study) {
        m_SelectedStudyWatches.push_back(
            connect(study, &StudyViewModel::IsParametersDefinedChanged, this, [this] {
                OnPropertyChanged(IsSelectedStudyParametersDefinedProperty,
                                  &WorkspaceViewModelCore::IsSelectedStudyParametersDefinedChanged);
            }));
        if (auto *generator = qobject_cast<EphemerisGeneratorStudyViewModel *>(study))
            m_SelectedStudyWatches.push_back(
                connect(generator, &EphemerisGeneratorStudyViewModel::IsRunningChanged, this,
                        &WorkspaceViewModelCore::RefreshStudyCommands));
    }
    OnPropertyChanged(IsAnyStudyRunningProperty, &WorkspaceViewModelCore::IsAnyStudyRunningChanged);
    OnPropertyChanged(IsSelectedStudyParametersDefinedProperty,
                      &WorkspaceViewModelCore::IsSelectedStudyParametersDefinedChanged);
    RefreshStudyCommands();
}

void WorkspaceViewModelCore::SetIsDirty(bool value)
{
    if (value)
        ++m_ChangeCount;
    SetProperty(m_IsDirty, value, IsDirtyProperty, &WorkspaceViewModelCore::IsDirtyChanged);
}

void WorkspaceViewModelCore::SetIsLocked(bool value)
{
    if (SetProperty(m_IsLocked, value, IsLockedProperty, &WorkspaceViewModelCore::IsLockedChanged))
        RefreshStudyCommands();
}

bool WorkspaceViewModelCore::IsSelectedStudyParametersDefined() const
{
    return m_SelectedStudyViewModel && m_SelectedStudyViewModel->IsParametersDefined();
}

void WorkspaceViewModelCore::ResetIsDirty()
{
    for (StudyViewModel *study : *m_StudyViewModels) {
        if (study->IsDirty())
            study->SetIsDirty(false);
    }
    SetIsDirty(false);
}

bool WorkspaceViewModelCore::CanExecuteStudyCommand() const
{
    if (m_IsLocked || !m_SelectedStudyViewModel)
        return false;
    const auto *generator
        = dynamic_cast<const IEphemerisGeneratorStudyViewModel *>(m_SelectedStudyViewModel);
    return !(generator && generator->IsRunning());
}

void WorkspaceViewModelCore::Dispose()
{
    if (m_Disposed)
        return;
    SetSelectedStudyViewModel(nullptr);
    const std::vector<StudyViewModel *> studies = m_StudyViewModels->Items();
    for (StudyViewModel *study : studies) {
        UnsubscribeFromStudyEvents(study);
        study->Dispose();
    }
    m_StudyViewModels->Clear();
    for (StudyViewModel *study : studies)
        Release(study);
    m_Disposed = true;
}

void WorkspaceViewModelCore::RefreshStudyCommands()
{
    m_CopyStudyCmd->NotifyCanExecuteChanged();
    m_DeleteStudyCmd->NotifyCanExecuteChanged();
}

void WorkspaceViewModelCore::ReplaceDefaultSettingsCore(
    std::shared_ptr<Models::DefaultSettingsModelBase> settings)
{
    OnPropertyChanging(DefaultSettingsModelProperty);
    m_DefaultSettings = std::move(settings);
    OnPropertyChanged(DefaultSettingsModelProperty,
                      &WorkspaceViewModelCore::DefaultSettingsModelChanged);
}

QCoro::Task<void> WorkspaceViewModelCore::ExecuteCopyStudyCmd()
{
    StudyViewModel *selected = m_SelectedStudyViewModel;
    if (!dynamic_cast<IEphemerisGeneratorStudyViewModel *>(selected))
        co_return;

    std::unique_ptr<StudyViewModel> copy;
    auto copying = DialogServices::RunReportingFailure(
        m_FailureReporter,
        {.Operation = QStringLiteral("copying the study"), .Owner = DialogOwner::MainWindow()},
        [&] {
            const StudyViewModelContract &contract = StudyViewModelInfo();
            const QByteArray text = contract.Write(*selected);
            copy = contract.Read(text);
            if (!copy)
                throw Platform::ArgumentNullError(QStringLiteral("newStudyViewModel"));
            copy->Study()->SetId(QUuid::createUuid());
            ClearStudyResults(*copy);
        });
    if (!co_await std::move(copying))
        co_return;

    copy->SetIsLocked(false);
    if (auto *generator = dynamic_cast<IEphemerisGeneratorStudyViewModel *>(copy.get()))
        generator->SetIsRunComplete(false);
    const QString sourceName = selected->Study()->Name();
    if (!sourceName.contains(CopyMarker))
        copy->SetName(sourceName + QStringLiteral(" ") + CopyMarker);

    StudyViewModel *added = copy.release();
    Adopt(added);
    m_StudyViewModels->Add(added);
    SetSelectedStudyViewModel(added);
    SetIsDirty(true);
    ShowTransientMessage(QStringLiteral("Study Copied"));
}

QCoro::Task<void> WorkspaceViewModelCore::ExecuteDeleteStudyCmd()
{
    if (!m_SelectedStudyViewModel)
        co_return;
    const QPointer<StudyViewModel> study(m_SelectedStudyViewModel);
    const QPointer<WorkspaceViewModelCore> self(this);
    auto asking = m_MessageDialogs->ShowYesNoDialogAsync(
        QStringLiteral("Confirmation Request"), QStringLiteral("Delete the selected study?"),
        DialogOwner::MainWindow());
    const MessageDialogResponse answer = co_await std::move(asking);
    if (answer != MessageDialogResponse::Yes || !self || !study)
        co_return;
    const int position = m_StudyViewModels->IndexOf(study.data());
    if (position < 0)
        co_return;

    ClearStudyResults(*study);
    m_StudyViewModels->RemoveAt(position);
    study->Dispose();
    Release(study.data());

    SetSelectedStudyViewModel(
        m_StudyViewModels->IsEmpty() ? nullptr : m_StudyViewModels->At(std::max(position - 1, 0)));
    SetIsDirty(true);
    ShowTransientMessage(QStringLiteral("Study Deleted"));
}

void WorkspaceViewModelCore::OnStudyListChanged(const Platform::ListChange &change)
{
    SyncStudySubscriptions();
    if (change.Action == Platform::ListChange::Move)
        SetIsDirty(true);
}

void WorkspaceViewModelCore::SyncStudySubscriptions()
{
    const std::vector<StudyViewModel *> &current = m_StudyViewModels->Items();
    std::vector<StudyViewModel *> gone;
    for (const auto &[study, connections] : m_StudySubscriptions) {
        if (std::find(current.begin(), current.end(), study) == current.end())
            gone.push_back(study);
    }
    for (StudyViewModel *study : gone)
        UnsubscribeFromStudyEvents(study);
    for (StudyViewModel *study : current) {
        if (!m_StudySubscriptions.count(study)) {
            Adopt(study);
            SubscribeToStudyEvents(study);
        }
    }
}

void WorkspaceViewModelCore::SubscribeToStudyEvents(StudyViewModel *study)
{
    std::vector<QMetaObject::Connection> connections;
    connections.push_back(connect(study, &StudyViewModel::IsDirtyChanged, this, [this, study] {
        if (study->IsDirty() && !m_IsDirty)
            SetIsDirty(true);
    }));
    connections.push_back(
        connect(study, &StudyViewModel::MarkedDirty, this, [this] { ++m_ChangeCount; }));
    if (auto *generator = qobject_cast<EphemerisGeneratorStudyViewModel *>(study)) {
        connections.push_back(connect(generator,
                                      &EphemerisGeneratorStudyViewModel::GenerationStarted, this,
                                      &WorkspaceViewModelCore::OnStudyGenerationStarted));
        connections.push_back(connect(generator,
                                      &EphemerisGeneratorStudyViewModel::GenerationStopped, this,
                                      &WorkspaceViewModelCore::OnStudyGenerationStopped));
    }
    m_StudySubscriptions[study] = std::move(connections);
}

void WorkspaceViewModelCore::UnsubscribeFromStudyEvents(StudyViewModel *study)
{
    const auto it = m_StudySubscriptions.find(study);
    if (it == m_StudySubscriptions.end())
        return;
    for (const QMetaObject::Connection &connection : it->second)
        disconnect(connection);
    m_StudySubscriptions.erase(it);
}

void WorkspaceViewModelCore::OnStudyGenerationStarted()
{
    ++m_RunningStudyCount;
    OnPropertyChanged(IsAnyStudyRunningProperty, &WorkspaceViewModelCore::IsAnyStudyRunningChanged);
    RefreshStudyCommands();
}

void WorkspaceViewModelCore::OnStudyGenerationStopped()
{
    --m_RunningStudyCount;
    OnPropertyChanged(IsAnyStudyRunningProperty, &WorkspaceViewModelCore::IsAnyStudyRunningChanged);
    RefreshStudyCommands();
}

void WorkspaceViewModelCore::Adopt(StudyViewModel *study)
{
    if (study->parent() != this)
        study->setParent(this);
}

void WorkspaceViewModelCore::Release(StudyViewModel *study)
{
    // A study's results can be large (a graph's series): what it held goes back to the system
    // once it is gone (its view goes first).
    connect(study, &QObject::destroyed, study, [] { Platform::ReturnFreedMemory(); });
    // Views may still be letting go of it in this turn of the event loop.
    study->setParent(nullptr);
    study->deleteLater();
}

void WorkspaceViewModelCore::ShowTransientMessage(const QString &text)
{
    Platform::Async::FireAndForget(m_Activity->TransientMessage(text));
}

} // namespace Qv::AppShell::ViewModels
