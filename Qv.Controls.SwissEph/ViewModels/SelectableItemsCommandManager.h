#pragma once

#include <Qv.Controls.Contracts/ISelectableItem.h>

#include <QVariant>

#include <optional>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// The Select, Deselect and Clear All commands of every checklist. Their parameter is the list of
// entries to act on: a QVariant holding a QList<QObject *> (or a QVariantList of objects);
// entries that are not checklist items are skipped.
class SelectableItemsCommandManager final
{
public:
    void ExecuteSelectItemsCmd(const QVariant &parameter) const;
    // A list is given and it is not empty.
    bool CanExecuteSelectItemsCmd(const QVariant &parameter) const;
    void ExecuteDeselectItemsCmd(const QVariant &parameter) const;
    bool CanExecuteDeselectItemsCmd(const QVariant &parameter) const;
    void ExecuteClearAllItemsCmd(const QVariant &parameter) const;
    // A list is given and one of its entries is selected.
    bool CanExecuteClearAllItemsCmd(const QVariant &parameter) const;

    // The checklist items of a parameter; none when it holds no list.
    static std::optional<std::vector<Contracts::ISelectableItem *>>
    ItemsOf(const QVariant &parameter);
    // The parameter the commands take for these objects.
    static QVariant ToCommandParameter(const QList<QObject *> &items);
};

} // namespace Qv::Controls::SwissEph::ViewModels
