#pragma once

#include "WorkspaceCommands.h"

#include <Orvane/ViewModels/MainViewModel.h>
#include <Qv.Platform/Logger.h>

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QListView;
class QMenu;
class QToolButton;
class QVariantAnimation;

namespace Qv::Controls::Core {
class StatusIndicator;
class StudyViewHost;
class ThemeSwitch;
template<typename T>
class ListBoxDragReorder;
template<typename T>
class ListBoxKeyboardReorder;
} // namespace Qv::Controls::Core
namespace Qv::Platform::Widgets {
class InputLock;
}

namespace Orvane::App {

class ActivityStatusStrip;
class EmptyWorkspaceEmblem;
class StudiesListModel;

// The program's main window: menu bar, toolbar with the status lamps, update button and theme
// switch, the list of studies with the status strip under it, and the selected study's view.
// Every attempt to close it becomes the exit command of the main view model; the window closes
// only when the view model asks for it.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString LoggerCategory = QStringLiteral("Orvane.App.MainWindow");
    // Builds the view of a study kind (the study screens register theirs).
    using StudyViewFactory = std::function<QWidget *(QObject *viewModel, QWidget *parent)>;

    MainWindow(Orvane::ViewModels::MainViewModel &viewModel, Qv::Platform::Logger logger = {},
               QWidget *parent = nullptr);
    ~MainWindow() override;

    Orvane::ViewModels::MainViewModel &ViewModel() const { return m_ViewModel; }
    // Moves a study within the workspace's list; the moved study stays selected.
    void MoveStudy(int sourceIndex, int targetIndex);
    // Registers the view of a study kind under its template key ("EphemeridesDataTemplate").
    void SetStudyView(const QString &templateKey, StudyViewFactory factory);

    // True while the closing sequence is under way.
    bool IsResolvingClose() const { return m_Resolving; }

signals:
    // The first time the window has been painted.
    void FirstPainted();
    // The window system destroyed the window's native window from outside the program.
    void NativeWindowLost();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    using StudyViewModel = Qv::Controls::SwissEph::ViewModels::StudyViewModel;
    using DragReorder = Qv::Controls::Core::ListBoxDragReorder<StudyViewModel>;
    using KeyboardReorder = Qv::Controls::Core::ListBoxKeyboardReorder<StudyViewModel>;

    void BuildMenus();
    QWidget *BuildTopBand();
    QWidget *BuildWorkArea();
    void ReleaseWorkspace();
    void BindWorkspace();
    void UpdateTitle();
    void FadeLamps(bool show);
    // The study's icon and name, shown under the pointer while it is dragged.
    QWidget *BuildStudyGhostContent(StudyViewModel *study) const;
    void UpdateLockState();
    void SyncListSelection();
    QCoro::Task<void> HandleCloseAttemptAsync();
    QCoro::Task<void> ResolveGraphSettingsThenCloseAsync();
    void CloseAfterViewModelRequest();

    Orvane::ViewModels::MainViewModel &m_ViewModel;
    Qv::Platform::Logger m_Logger;
    QPointer<Qv::AppShell::ViewModels::WorkspaceViewModelCore> m_BoundWorkspace;
    // Set from a workspace's arrival to the next turn of the event loop: the arrival only swaps
    // the models, and the selected study's screen is built in a turn of its own.
    bool m_StudyViewDeferred = false;
    QList<QMetaObject::Connection> m_WorkspaceConnections;
    QHash<QString, StudyViewFactory> m_StudyViews;
    // The menu entries and toolbar buttons that act on the workspace shown.
    WorkspaceCommands m_WorkspaceCommands;

    QMenu *m_RecentFilesMenu = nullptr;
    QListView *m_StudiesList = nullptr;
    StudiesListModel *m_StudiesModel = nullptr;
    Qv::Controls::Core::StudyViewHost *m_StudyHost = nullptr;
    // Keeps input from the study screens while the workspace is locked.
    Qv::Platform::Widgets::InputLock *m_StudyHostLock = nullptr;
    EmptyWorkspaceEmblem *m_Emblem = nullptr;
    QToolButton *m_NewButton = nullptr;
    Qv::Controls::Core::StatusIndicator *m_RunningLamp = nullptr;
    Qv::Controls::Core::StatusIndicator *m_SavedLamp = nullptr;
    QVariantAnimation *m_LampFade = nullptr;
    QWidget *m_DragCanvas = nullptr;
    std::unique_ptr<DragReorder> m_DragReorder;
    std::unique_ptr<KeyboardReorder> m_KeyboardReorder;
    QToolButton *m_UpdateButton = nullptr;
    Qv::Controls::Core::ThemeSwitch *m_ThemeSwitch = nullptr;
    ActivityStatusStrip *m_StatusStrip = nullptr;
    bool m_Resolving = false;
    bool m_Closing = false;
    bool m_Painted = false;
    bool m_SyncingSelection = false;
};

} // namespace Orvane::App
