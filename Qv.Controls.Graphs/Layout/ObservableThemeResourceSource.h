#pragma once

#include "ThemeResources.h"

#include <QObject>

namespace Qv::Controls::Graphs::Layout {

// A theme source that announces each switch of its variant, so that a graph's host can build its
// appearance again from the new palette.
class ObservableThemeResourceSource : public QObject, public IThemeResourceSource
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void Changed();
};

} // namespace Qv::Controls::Graphs::Layout
