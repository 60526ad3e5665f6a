#pragma once

#include "ISelectableMetric.h"
#include "SelectionCommands.h"

#include <Qv.Platform/ObservableListBase.h>
#include <Qv.Platform/ObservableObject.h>

namespace Qv::Controls::SwissEph::ViewModels {

// The part of MetricSelectionFacet that does not depend on the item type: the commands and the
// items as the views see them.
class MetricSelectionFacetBase : public Platform::ObservableObject
{
    Q_OBJECT

public:
    Platform::Command *SelectCmd() const { return m_Commands.SelectCmd(); }
    Platform::Command *DeselectCmd() const { return m_Commands.DeselectCmd(); }
    Platform::Command *ClearAllCmd() const { return m_Commands.ClearAllCmd(); }
    // The owner calls it when its lock changes.
    void NotifySelectionCommandsCanExecuteChanged() const { m_Commands.NotifyCanExecuteChanged(); }

    // The checklist, in offer order.
    virtual Platform::ObservableListBase *ItemList() const = 0;

protected:
    explicit MetricSelectionFacetBase(QObject *parent = nullptr)
        : ObservableObject(parent)
        , m_Commands(this)
    { }

private:
    SelectionCommands m_Commands;
};

} // namespace Qv::Controls::SwissEph::ViewModels
