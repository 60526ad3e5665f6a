#pragma once

#include "GraphicStudyViewBase.h"

namespace Orvane::Views {

// The graphic aspect ephemeris study: inner and outer body lists on one tab, the aspect metrics
// on the other, beside the graph.
class GraphicAspectEphemeridesStudyView final : public GraphicStudyViewBase
{
    Q_OBJECT

public:
    explicit GraphicAspectEphemeridesStudyView(QWidget *parent = nullptr,
                                               Qv::Controls::Core::ViewBuild build
                                               = Qv::Controls::Core::ViewBuild::Whole);

    const Internal::PairSelection &Selection() const { return m_Selection; }

private:
    Internal::PairSelection m_Selection;
};

} // namespace Orvane::Views
