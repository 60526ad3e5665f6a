#pragma once

#include <Qv.RecordGenerators/Base/EphemerisRecordGeneratorBase.h>

namespace Qv::RecordGenerators {

// Ephemeris records of a topocentric study; the observer is set on the worker thread.
class TopocentricEphemerisRecordGenerator final : public Base::EphemerisRecordGeneratorBase
{
public:
    TopocentricEphemerisRecordGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                        const SwissEphemeris::Location *location,
                                        const Platform::DateTime &start,
                                        const Platform::DateTime &end)
        : EphemerisRecordGeneratorBase(std::move(ephemeris), location, start, end,
                                       Records::RecordType::TopocentricEphemeris)
    { }
    // One block of another run of this kind, computed with another ephemeris.
    TopocentricEphemerisRecordGenerator(const TopocentricEphemerisRecordGenerator &run,
                                        std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
        : EphemerisRecordGeneratorBase(run, std::move(ephemeris))
    { }

protected:
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override
    {
        return std::make_shared<TopocentricEphemerisRecordGenerator>(*this, std::move(ephemeris));
    }
};

} // namespace Qv::RecordGenerators
