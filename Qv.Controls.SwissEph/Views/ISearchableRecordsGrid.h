#pragma once

#include <Qv.Platform/Command.h>
#include <Qv.Platform/DateTime.h>

#include <optional>

namespace Qv::Controls::SwissEph::Views {

// A records grid whose record nearest a date can be found: the execution bar's date box and Find
// button work through it.
class ISearchableRecordsGrid
{
public:
    virtual ~ISearchableRecordsGrid() = default;

    virtual std::optional<Platform::DateTime> SearchDateTime() const = 0;
    virtual void SetSearchDateTime(std::optional<Platform::DateTime> value) = 0;
    virtual Platform::ICommand *FindNearestEventCmd() const = 0;
};

} // namespace Qv::Controls::SwissEph::Views
