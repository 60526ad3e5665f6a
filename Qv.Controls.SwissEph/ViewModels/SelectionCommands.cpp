#include "SelectionCommands.h"

namespace Qv::Controls::SwissEph::ViewModels {

SelectionCommands::SelectionCommands(QObject *owner)
    : m_SelectCmd(new Platform::Command(
        [this](const QVariant &p) { m_Manager.ExecuteSelectItemsCmd(p); },
        [this](const QVariant &p) { return m_Manager.CanExecuteSelectItemsCmd(p); }, owner))
    , m_DeselectCmd(new Platform::Command(
          [this](const QVariant &p) { m_Manager.ExecuteDeselectItemsCmd(p); },
          [this](const QVariant &p) { return m_Manager.CanExecuteDeselectItemsCmd(p); }, owner))
    , m_ClearAllCmd(new Platform::Command(
          [this](const QVariant &p) { m_Manager.ExecuteClearAllItemsCmd(p); },
          [this](const QVariant &p) { return m_Manager.CanExecuteClearAllItemsCmd(p); }, owner))
{ }

void SelectionCommands::NotifyCanExecuteChanged() const
{
    m_SelectCmd->NotifyCanExecuteChanged();
    m_DeselectCmd->NotifyCanExecuteChanged();
    m_ClearAllCmd->NotifyCanExecuteChanged();
}

} // namespace Qv::Controls::SwissEph::ViewModels
