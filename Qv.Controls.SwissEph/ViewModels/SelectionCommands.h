#pragma once

#include "SelectableItemsCommandManager.h"

#include <Qv.Platform/Command.h>

#include <QObject>

namespace Qv::Controls::SwissEph::ViewModels {

// The Select, Deselect and Clear All commands of one checklist, owned by its facet.
class SelectionCommands final
{
public:
    explicit SelectionCommands(QObject *owner);

    Platform::Command *SelectCmd() const { return m_SelectCmd; }
    Platform::Command *DeselectCmd() const { return m_DeselectCmd; }
    Platform::Command *ClearAllCmd() const { return m_ClearAllCmd; }
    // The three commands ask again whether they can run.
    void NotifyCanExecuteChanged() const;

private:
    SelectableItemsCommandManager m_Manager;
    Platform::Command *m_SelectCmd;
    Platform::Command *m_DeselectCmd;
    Platform::Command *m_ClearAllCmd;
};

} // namespace Qv::Controls::SwissEph::ViewModels
