#pragma once

#include <Qv.Controls.Contracts/IPresetCommands.h>

namespace Qv::Controls::SwissEph::ViewModels::Internal {

// The preset commands ask their owner's lock, which changes without them knowing: the owner
// tells every bound control to ask again.
inline void NotifyPresetCommandsCanExecuteChanged(const Contracts::IPresetCommands &commands)
{
    commands.NewCmd()->NotifyCanExecuteChanged();
    commands.ClearDefaultCmd()->NotifyCanExecuteChanged();
    commands.ApplyCmd()->NotifyCanExecuteChanged();
    commands.SetDefaultCmd()->NotifyCanExecuteChanged();
    commands.RenameCmd()->NotifyCanExecuteChanged();
    commands.ReplaceCmd()->NotifyCanExecuteChanged();
    commands.DeleteCmd()->NotifyCanExecuteChanged();
}

} // namespace Qv::Controls::SwissEph::ViewModels::Internal
