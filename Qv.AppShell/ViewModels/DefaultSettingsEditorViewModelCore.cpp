#include "DefaultSettingsEditorViewModelCore.h"

#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/ReportingFailure.h>

#include <QCoro/QCoroSignal>

namespace Qv::AppShell::ViewModels {

using Controls::SwissEph::ViewModels::DialogOwner;
using DialogServices::MessageDialogResponse;

namespace {

QObject *WindowOf(const QVariant &parameter)
{
    return parameter.value<QObject *>();
}

} // namespace

DefaultSettingsEditorViewModelCore::DefaultSettingsEditorViewModelCore(
    std::shared_ptr<Services::Interfaces::IDefaultSettingsServiceCore> service,
    WorkspaceViewModelCore *workspace,
    std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter, QObject *parent)
    : ObservableObject(parent)
    , m_Service(std::move(service))
    , m_Workspace(workspace)
    , m_MessageDialogs(std::move(messageDialogs))
    , m_FailureReporter(std::move(failureReporter))
{
    if (!m_Service)
        throw Platform::ArgumentNullError(QStringLiteral("defaultSettingsService"));
    if (!workspace)
        throw Platform::ArgumentNullError(QStringLiteral("workspaceViewModel"));
    if (!m_MessageDialogs)
        throw Platform::ArgumentNullError(QStringLiteral("messageDialogs"));
    if (!m_FailureReporter)
        m_FailureReporter = DialogServices::OperationFailureReporter::CreateFrom(m_MessageDialogs);

    m_SaveCommand = new Platform::AsyncCommand(
        [this](QVariant window) { return ExecuteSaveCommand(WindowOf(window)); },
        [this](const QVariant &) { return IsDirty(); }, this);
    m_CloseCommand = new Platform::AsyncCommand(
        [this](QVariant window) { return ExecuteCloseCommand(WindowOf(window)); }, {}, this);
}

void DefaultSettingsEditorViewModelCore::Initialize(
    std::unique_ptr<DefaultSettingsViewModelCore> applicationSettings,
    std::unique_ptr<DefaultSettingsViewModelCore> workspaceSettings)
{
    if (!applicationSettings)
        throw Platform::ArgumentNullError(QStringLiteral("applicationSettings"));
    if (!workspaceSettings)
        throw Platform::ArgumentNullError(QStringLiteral("workspaceSettings"));
    m_ApplicationSettings = applicationSettings.release();
    m_WorkspaceSettings = workspaceSettings.release();
    for (DefaultSettingsViewModelCore *settings : {m_ApplicationSettings, m_WorkspaceSettings}) {
        settings->setParent(this);
        connect(settings, &DefaultSettingsViewModelCore::IsDirtyChanged, this,
                &DefaultSettingsEditorViewModelCore::OnChildViewModelDirtyChanged);
    }
}

bool DefaultSettingsEditorViewModelCore::IsDirty() const
{
    return (m_ApplicationSettings && m_ApplicationSettings->IsDirty())
           || (m_WorkspaceSettings && m_WorkspaceSettings->IsDirty());
}

bool DefaultSettingsEditorViewModelCore::CanCloseWithoutAsking() const
{
    return !IsDirty() && !m_SaveCommand->IsRunning() && !m_CloseCommand->IsRunning();
}

QMetaObject::Connection
DefaultSettingsEditorViewModelCore::ConnectCloseRequested(QObject *context,
                                                          std::function<void()> handler)
{
    return connect(this, &DefaultSettingsEditorViewModelCore::CloseRequested, context,
                   std::move(handler));
}

QCoro::Task<void> DefaultSettingsEditorViewModelCore::ExecuteSaveCommand(QObject *window)
{
    const QPointer<DefaultSettingsEditorViewModelCore> self(this);
    QObject *owner = window ? window : DialogOwner::MainWindow();
    if (m_WorkspaceSettings->IsDirty()) {
        m_WorkspaceSettings->SaveChanges();
        if (m_Workspace)
            m_Workspace->SetIsDirty(true);
    }
    if (m_ApplicationSettings->IsDirty()) {
        m_ApplicationSettings->SaveChanges();
        auto saving = DialogServices::RunReportingFailure(
            m_FailureReporter,
            {.Operation = QStringLiteral("saving the default settings"),
             .Owner = owner,
             .Caller = this,
             .Before =
                 [this](const std::exception_ptr &) {
                     m_ApplicationSettings->RestoreLiveFromBackup();
                     m_ApplicationSettings->SetIsDirty(true);
                 }},
            [this] { return m_Service->SaveAsync(); });
        co_await std::move(saving);
        if (!self)
            co_return;
    }
    m_SaveCommand->NotifyCanExecuteChanged();
}

QCoro::Task<void> DefaultSettingsEditorViewModelCore::ExecuteCloseCommand(QObject *window)
{
    const QPointer<DefaultSettingsEditorViewModelCore> self(this);
    while (m_SaveCommand->IsRunning()) {
        co_await qCoro(m_SaveCommand, &Platform::AsyncCommand::IsRunningChanged);
        if (!self)
            co_return;
    }
    if (!IsDirty()) {
        emit CloseRequested();
        co_return;
    }
    QObject *owner = window ? window : DialogOwner::MainWindow();
    auto asking = m_MessageDialogs->ShowYesNoCancelDialogAsync(
        QStringLiteral("Unsaved Changes"),
        QStringLiteral("Would you like to save your changes before closing?"), owner);
    const MessageDialogResponse answer = co_await std::move(asking);
    if (!self || answer == MessageDialogResponse::Cancel)
        co_return;
    if (answer == MessageDialogResponse::Yes) {
        auto saving = m_SaveCommand->ExecuteAsync(QVariant::fromValue(window));
        co_await std::move(saving);
        if (!self || IsDirty())
            co_return;
    }
    emit CloseRequested();
}

void DefaultSettingsEditorViewModelCore::OnChildViewModelDirtyChanged()
{
    OnPropertyChanged(IsDirtyProperty, &DefaultSettingsEditorViewModelCore::IsDirtyChanged);
    m_SaveCommand->NotifyCanExecuteChanged();
}

} // namespace Qv::AppShell::ViewModels
