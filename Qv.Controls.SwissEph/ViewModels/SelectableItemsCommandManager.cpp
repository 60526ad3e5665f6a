#include "SelectableItemsCommandManager.h"

#include <QObject>

#include <algorithm>

namespace Qv::Controls::SwissEph::ViewModels {

using Contracts::ISelectableItem;

namespace {

// The entries of the list a parameter holds; none when it holds no list.
std::optional<QList<QObject *>> ObjectsOf(const QVariant &parameter)
{
    if (parameter.metaType() == QMetaType::fromType<QList<QObject *>>())
        return parameter.value<QList<QObject *>>();
    if (parameter.metaType() == QMetaType::fromType<QVariantList>()) {
        QList<QObject *> objects;
        for (const QVariant &entry : parameter.toList())
            objects.push_back(entry.value<QObject *>());
        return objects;
    }
    return std::nullopt;
}

bool IsNonEmptyList(const QVariant &parameter)
{
    const auto objects = ObjectsOf(parameter);
    return objects && !objects->isEmpty();
}

void SetAll(const QVariant &parameter, bool selected)
{
    if (const auto items = SelectableItemsCommandManager::ItemsOf(parameter)) {
        for (ISelectableItem *item : *items)
            item->SetIsSelected(selected);
    }
}

} // namespace

std::optional<std::vector<ISelectableItem *>>
SelectableItemsCommandManager::ItemsOf(const QVariant &parameter)
{
    const auto objects = ObjectsOf(parameter);
    if (!objects)
        return std::nullopt;
    std::vector<ISelectableItem *> items;
    for (QObject *object : *objects) {
        if (auto *item = dynamic_cast<ISelectableItem *>(object))
            items.push_back(item);
    }
    return items;
}

QVariant SelectableItemsCommandManager::ToCommandParameter(const QList<QObject *> &items)
{
    return QVariant::fromValue(items);
}

void SelectableItemsCommandManager::ExecuteSelectItemsCmd(const QVariant &parameter) const
{
    SetAll(parameter, true);
}

bool SelectableItemsCommandManager::CanExecuteSelectItemsCmd(const QVariant &parameter) const
{
    return IsNonEmptyList(parameter);
}

void SelectableItemsCommandManager::ExecuteDeselectItemsCmd(const QVariant &parameter) const
{
    SetAll(parameter, false);
}

bool SelectableItemsCommandManager::CanExecuteDeselectItemsCmd(const QVariant &parameter) const
{
    return IsNonEmptyList(parameter);
}

void SelectableItemsCommandManager::ExecuteClearAllItemsCmd(const QVariant &parameter) const
{
    SetAll(parameter, false);
}

bool SelectableItemsCommandManager::CanExecuteClearAllItemsCmd(const QVariant &parameter) const
{
    const auto items = ItemsOf(parameter);
    return items && std::any_of(items->begin(), items->end(), [](const ISelectableItem *item) {
               return item->IsSelected();
           });
}

} // namespace Qv::Controls::SwissEph::ViewModels
