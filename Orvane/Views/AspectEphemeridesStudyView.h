#pragma once

#include "RecordStudyViewBase.h"

namespace Orvane::Views {

// The aspect ephemeris study: inner and outer body lists on one tab, the body and aspect
// metrics on the other, beside the records grid.
class AspectEphemeridesStudyView final : public RecordStudyViewBase
{
    Q_OBJECT

public:
    explicit AspectEphemeridesStudyView(QWidget *parent = nullptr,
                                        Qv::Controls::Core::ViewBuild build
                                        = Qv::Controls::Core::ViewBuild::Whole);

    const Internal::PairSelection &Selection() const { return m_Selection; }

private:
    Internal::PairSelection m_Selection;
};

} // namespace Orvane::Views
