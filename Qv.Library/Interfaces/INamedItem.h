#pragma once

#include <QString>

namespace Qv::Library::Interfaces {

// An item of a choice list, shown by its display name.
class INamedItem
{
public:
    virtual ~INamedItem() = default;
    virtual QString Name() const = 0;

protected:
    INamedItem() = default;
    INamedItem(const INamedItem &) = default;
    INamedItem &operator=(const INamedItem &) = default;
};

} // namespace Qv::Library::Interfaces
