#pragma once

#include "RecordStudyViewBase.h"

namespace Orvane::Views {

// The ephemeris study: one body list and one metric list beside the records grid.
class EphemeridesStudyView final : public RecordStudyViewBase
{
    Q_OBJECT

public:
    explicit EphemeridesStudyView(QWidget *parent = nullptr,
                                  Qv::Controls::Core::ViewBuild build
                                  = Qv::Controls::Core::ViewBuild::Whole);

    Internal::BodiesListBox *BodiesListBox() const { return m_Selection.Bodies; }
    Internal::MetricsListBox *MetricsListBox() const { return m_Selection.Metrics; }

private:
    Internal::SingleSelection m_Selection;
};

} // namespace Orvane::Views
