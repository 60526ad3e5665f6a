#pragma once

#include <Qv.AppShell/Services/Interfaces/IShellWindowService.h>

namespace Orvane::Services::Interfaces {

// The program's window service: the shell's windows and dialogs, and the graph-settings editor
// and the developer graph window.
class IShowWindowService : public Qv::AppShell::Services::Interfaces::IShellWindowService
{
public:
    virtual void ShowGraphSettingsEditor() = 0;
    virtual void ShowGraphDevHarness() = 0;
};

} // namespace Orvane::Services::Interfaces
