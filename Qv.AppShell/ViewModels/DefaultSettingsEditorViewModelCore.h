#pragma once

#include "DefaultSettingsViewModelCore.h"
#include "WorkspaceViewModelCore.h"

#include <Qv.AppShell/Services/Interfaces/IDefaultSettingsService.h>
#include <Qv.DialogServices/ICloseRequester.h>

#include <QPointer>

namespace Qv::AppShell::ViewModels {

// The view model of the default-settings editor: the application defaults and the open
// workspace's defaults side by side, with save and close. DefaultSettingsEditorViewModelBase
// builds the two settings view models of the application's type.
class DefaultSettingsEditorViewModelCore :
    public Platform::ObservableObject,
    public DialogServices::ICloseRequester
{
    Q_OBJECT
    Q_PROPERTY(bool IsDirty READ IsDirty NOTIFY IsDirtyChanged)

public:
    static constexpr Platform::PropertyName IsDirtyProperty{u"IsDirty"};

    DefaultSettingsViewModelCore *ApplicationSettingsCore() const { return m_ApplicationSettings; }
    DefaultSettingsViewModelCore *WorkspaceSettingsCore() const { return m_WorkspaceSettings; }
    // Both take the owner window (a QObject *) as their parameter, or none.
    Platform::AsyncCommand *SaveCommand() const { return m_SaveCommand; }
    Platform::AsyncCommand *CloseCommand() const { return m_CloseCommand; }

    bool IsDirty() const;
    // Not dirty and neither command running: the window may close without the close command.
    bool CanCloseWithoutAsking() const;

    QMetaObject::Connection ConnectCloseRequested(QObject *context,
                                                  std::function<void()> handler) override;

signals:
    void IsDirtyChanged();
    void CloseRequested();

protected:
    // Without a failure reporter it makes one over the message dialogs that logs nowhere.
    DefaultSettingsEditorViewModelCore(
        std::shared_ptr<Services::Interfaces::IDefaultSettingsServiceCore> service,
        WorkspaceViewModelCore *workspace,
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter = nullptr,
        QObject *parent = nullptr);

    // Takes the two settings view models; called once by the typed constructor.
    void Initialize(std::unique_ptr<DefaultSettingsViewModelCore> applicationSettings,
                    std::unique_ptr<DefaultSettingsViewModelCore> workspaceSettings);

    QCoro::Task<void> ExecuteSaveCommand(QObject *window);
    QCoro::Task<void> ExecuteCloseCommand(QObject *window);

private:
    void OnChildViewModelDirtyChanged();

    std::shared_ptr<Services::Interfaces::IDefaultSettingsServiceCore> m_Service;
    QPointer<WorkspaceViewModelCore> m_Workspace;
    std::shared_ptr<DialogServices::IShowMessageDialogService> m_MessageDialogs;
    std::shared_ptr<DialogServices::IOperationFailureReporter> m_FailureReporter;
    DefaultSettingsViewModelCore *m_ApplicationSettings = nullptr;
    DefaultSettingsViewModelCore *m_WorkspaceSettings = nullptr;
    Platform::AsyncCommand *m_SaveCommand;
    Platform::AsyncCommand *m_CloseCommand;
};

// The typed form: TSettingsViewModel is the application's settings view model, built by the
// factory over the application defaults and over the workspace's defaults.
template<typename TSettings, typename TSettingsViewModel>
class DefaultSettingsEditorViewModelBase : public DefaultSettingsEditorViewModelCore
{
    static_assert(std::is_base_of_v<DefaultSettingsViewModelBase<TSettings>, TSettingsViewModel>);

public:
    using Factory = std::function<std::unique_ptr<TSettingsViewModel>(std::shared_ptr<TSettings>)>;

    TSettingsViewModel *ApplicationSettings() const
    {
        return static_cast<TSettingsViewModel *>(ApplicationSettingsCore());
    }
    TSettingsViewModel *WorkspaceSettings() const
    {
        return static_cast<TSettingsViewModel *>(WorkspaceSettingsCore());
    }

protected:
    DefaultSettingsEditorViewModelBase(
        std::shared_ptr<Services::Interfaces::IDefaultSettingsService<TSettings>> service,
        WorkspaceViewModelBase<TSettings> *workspace,
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs, Factory factory,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter = nullptr,
        QObject *parent = nullptr)
        : DefaultSettingsEditorViewModelCore(service, workspace, std::move(messageDialogs),
                                             std::move(failureReporter), parent)
    {
        if (!factory)
            throw Platform::ArgumentNullError(QStringLiteral("factory"));
        Initialize(factory(service->GetSettings()), factory(workspace->DefaultSettingsModel()));
    }
};

} // namespace Qv::AppShell::ViewModels
