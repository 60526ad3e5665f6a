#pragma once

#include <Qv.Platform/PropertyName.h>

#include <QString>

namespace Qv::Controls::Contracts {

// An entry of a checklist: ticked or not, under a name. Lists pass the entries they act on to
// the Select, Deselect and Clear All commands as a QVariant holding a QList<QObject *>.
class ISelectableItem
{
public:
    static constexpr Qv::Platform::PropertyName IsSelectedProperty{u"IsSelected"};

    virtual ~ISelectableItem() = default;
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelected(bool value) = 0;
    virtual QString Name() const = 0;
};

} // namespace Qv::Controls::Contracts
