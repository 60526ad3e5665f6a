#pragma once

#include "AspectPairStudyViewModelBase.h"

#include <Qv.Controls.SwissEph/ViewModels/SelectableEphemerisMetric.h>

namespace Orvane::ViewModels {

// The aspect table study: besides the pairs' aspect metrics, the body metrics of every body
// (Sign Position to start with), gated by the plane as in the ephemeris table.
class AspectEphemeridesStudyViewModel final : public AspectPairStudyViewModelBase
{
    Q_OBJECT

public:
    using BodyMetricFacet = Qv::Controls::SwissEph::ViewModels::MetricSelectionFacet<
        Qv::Controls::SwissEph::ViewModels::SelectableEphemerisMetric,
        Qv::SwissEphemeris::EphemerisMetric>;

    // With the program's bundle of services.
    explicit AspectEphemeridesStudyViewModel(std::shared_ptr<Models::AspectEphemeridesStudy> model,
                                             QObject *parent = nullptr);
    AspectEphemeridesStudyViewModel(
        std::shared_ptr<Models::AspectEphemeridesStudy> model,
        std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> services,
        QObject *parent = nullptr);
    ~AspectEphemeridesStudyViewModel() override;

    const std::shared_ptr<Models::AspectEphemeridesStudy> &AspectEphemeridesStudy() const
    {
        return AspectStudy();
    }
    BodyMetricFacet *BodyMetrics() const { return m_BodyMetrics; }

    bool IsMetricTypeSelected(Qv::RecordGenerators::Records::RecordMetricType type) const override;
    // A held body metric counts as the user left it.
    bool IsMetricTypeChosen(Qv::RecordGenerators::Records::RecordMetricType type) const override;

protected:
    void ApplyBodyMetricPlaneGate() override;
    void OnDispose() override;

private:
    bool AnyBodyMetric(Qv::SwissEphemeris::EphemerisMetric metric, bool chosen) const;

    BodyMetricFacet *m_BodyMetrics = nullptr;
    QMetaObject::Connection m_LockWatch;
    QMetaObject::Connection m_PlaneWatch;
};

} // namespace Orvane::ViewModels
