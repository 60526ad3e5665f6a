#pragma once

namespace Qv::Controls::SwissEph::Views {

// A view that exports the records its grid shows, over the columns visible in display order.
class IRecordsExportHost
{
public:
    virtual ~IRecordsExportHost() = default;
    virtual void ExportVisibleRecords() = 0;
};

} // namespace Qv::Controls::SwissEph::Views
