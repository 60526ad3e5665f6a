#pragma once

#include <QWidget>

namespace Orvane::ViewModels {
class MainViewModel;
}

namespace Orvane::App {

// The main window's toolbar: twelve square command buttons in four groups (workspace, new
// study of each kind, copy and delete, the editors), one stop of the Tab order whose Left and
// Right keys walk the buttons. A click runs a button's command and leaves the focus where it
// was. The study buttons are workspace commands (WorkspaceCommands), bound by whoever shows the
// toolbar to the workspace shown.
class MainToolbar final : public QWidget
{
    Q_OBJECT

public:
    explicit MainToolbar(Orvane::ViewModels::MainViewModel &viewModel, QWidget *parent = nullptr);
};

} // namespace Orvane::App
