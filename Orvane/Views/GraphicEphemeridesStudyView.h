#pragma once

#include "GraphicStudyViewBase.h"

namespace Orvane::Views {

// The graphic ephemeris study: one body list and one metric list beside the graph.
class GraphicEphemeridesStudyView final : public GraphicStudyViewBase
{
    Q_OBJECT

public:
    explicit GraphicEphemeridesStudyView(QWidget *parent = nullptr,
                                         Qv::Controls::Core::ViewBuild build
                                         = Qv::Controls::Core::ViewBuild::Whole);

    Internal::BodiesListBox *BodiesListBox() const { return m_Selection.Bodies; }
    Internal::MetricsListBox *MetricsListBox() const { return m_Selection.Metrics; }

private:
    Internal::SingleSelection m_Selection;
};

} // namespace Orvane::Views
