#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Qv::RecordGenerators {

// The cycle angle (first body's longitude minus the second's, in [0, 360)) of one body pair at
// every sample, and the separation derived from it on first read.
class AspectPairSeries final
{
public:
    AspectPairSeries(std::int32_t innerBodyNbr, std::int32_t outerBodyNbr,
                     std::vector<double> cycleAngles);

    std::int32_t InnerBodyNbr() const { return m_InnerBodyNbr; }
    std::int32_t OuterBodyNbr() const { return m_OuterBodyNbr; }
    const std::vector<double> &CycleAngles() const { return *m_CycleAngles; }
    // 360 − a for a cycle angle a above 180, else a; computed once, from any thread.
    const std::vector<double> &Separations() const;

private:
    struct Derived;

    std::int32_t m_InnerBodyNbr;
    std::int32_t m_OuterBodyNbr;
    std::shared_ptr<const std::vector<double>> m_CycleAngles;
    std::shared_ptr<Derived> m_Derived;
};

} // namespace Qv::RecordGenerators
