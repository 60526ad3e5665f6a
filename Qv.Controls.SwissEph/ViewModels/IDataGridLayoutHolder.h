#pragma once

#include <Qv.Library/DataGridLayout.h>

#include <memory>

namespace Qv::Controls::SwissEph::ViewModels {

// Keeps the arrangement of a records grid.
class IDataGridLayoutHolder
{
public:
    virtual ~IDataGridLayoutHolder() = default;
    virtual std::shared_ptr<Library::DataGridLayout> DataGridLayout() const = 0;
    virtual void SetDataGridLayout(std::shared_ptr<Library::DataGridLayout> layout) = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
