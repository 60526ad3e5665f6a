#pragma once

#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>

#include <QHash>
#include <QString>

namespace Orvane::Presentation::Graphs {

// The line of each plotted body metric by style key: longitude solid, latitude dotted, speed
// dashed, distance dash-dot.
class EphemerisMetricLineStyles final
{
public:
    EphemerisMetricLineStyles() = delete;

    static const QHash<QString, Qv::Controls::Graphs::Layout::SeriesDashStyle> &Styles();
};

} // namespace Orvane::Presentation::Graphs
