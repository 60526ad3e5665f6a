#include "AspectPairSeries.h"

#include <mutex>

namespace Qv::RecordGenerators {

struct AspectPairSeries::Derived
{
    std::once_flag Once;
    std::vector<double> Separations;
};

AspectPairSeries::AspectPairSeries(std::int32_t innerBodyNbr, std::int32_t outerBodyNbr,
                                   std::vector<double> cycleAngles)
    : m_InnerBodyNbr(innerBodyNbr)
    , m_OuterBodyNbr(outerBodyNbr)
    , m_CycleAngles(std::make_shared<const std::vector<double>>(std::move(cycleAngles)))
    , m_Derived(std::make_shared<Derived>())
{ }

const std::vector<double> &AspectPairSeries::Separations() const
{
    std::call_once(m_Derived->Once, [this] {
        const std::vector<double> &angles = *m_CycleAngles;
        m_Derived->Separations.reserve(angles.size());
        for (double x : angles)
            m_Derived->Separations.push_back(x > 180.0 ? 360.0 - x : x);
    });
    return m_Derived->Separations;
}

} // namespace Qv::RecordGenerators
