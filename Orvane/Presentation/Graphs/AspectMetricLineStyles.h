#pragma once

#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>

#include <QHash>
#include <QString>

namespace Orvane::Presentation::Graphs {

// The line of each plotted aspect metric by style key: cycle angle solid, separation dotted.
class AspectMetricLineStyles final
{
public:
    AspectMetricLineStyles() = delete;

    static const QHash<QString, Qv::Controls::Graphs::Layout::SeriesDashStyle> &Styles();
};

} // namespace Orvane::Presentation::Graphs
