#pragma once

#include <Qv.Controls.Graphs/GraphViewport.h>

#include <QHash>
#include <QString>

namespace Orvane::ViewModels::Graphs {

// Where a graphic study keeps the value-axis ranges the user fixed, as the graph names them: by
// axis id text.
class IAxisRangeOverrideStore
{
public:
    virtual ~IAxisRangeOverrideStore() = default;

    // A new dictionary of the study's overrides by axis id.
    virtual QHash<QString, Qv::Controls::Graphs::AxisRange> Read() const = 0;
    // Replaces the study's overrides with a viewport's; true when they changed.
    virtual bool Replace(const Qv::Controls::Graphs::AxisRangeOverrides &ranges) = 0;

protected:
    IAxisRangeOverrideStore() = default;
    IAxisRangeOverrideStore(const IAxisRangeOverrideStore &) = default;
    IAxisRangeOverrideStore &operator=(const IAxisRangeOverrideStore &) = default;
};

} // namespace Orvane::ViewModels::Graphs
