#pragma once

#include <Qv.Platform/Command.h>

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace Qv::Controls::Contracts::ViewModels {

// An editor of a list of items in a grid, as the items-editor grid and the editor window use it.
class IEditorViewModel
{
public:
    virtual ~IEditorViewModel() = default;

    // There are edits that are not saved.
    virtual bool IsDirty() const = 0;
    virtual Qv::Platform::ICommand *AddItemCmd() const = 0;
    // Takes the grid's selected rows as its parameter: a QVariant holding a QList<QObject *>
    // of the row objects, in selection order.
    virtual Qv::Platform::AsyncCommand *DeleteItemCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *SaveItemsCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *CloseWindowCmd() const = 0;
    // Runs handler after the add command has appended and selected a new item (the grid then
    // begins editing it), for as long as context lives.
    virtual QMetaObject::Connection ConnectItemAdded(QObject *context,
                                                     std::function<void()> handler)
        = 0;
};

} // namespace Qv::Controls::Contracts::ViewModels
