#pragma once

#include <QWidget>

namespace Orvane::ViewModels {
class MainViewModel;
}

namespace Orvane::App {

class WorkspaceCommands;

// The main window's toolbar: twelve square command buttons in four groups (workspace, new
// study of each kind, copy and delete, the editors), one stop of the Tab order whose Left and
// Right keys walk the buttons. A click runs a button's command and leaves the focus where it
// was. The study buttons go into the window's table of workspace commands, which binds them to
// the workspace shown.
class MainToolbar final : public QWidget
{
    Q_OBJECT

public:
    MainToolbar(Orvane::ViewModels::MainViewModel &viewModel, WorkspaceCommands &workspaceCommands,
                QWidget *parent = nullptr);
};

} // namespace Orvane::App
