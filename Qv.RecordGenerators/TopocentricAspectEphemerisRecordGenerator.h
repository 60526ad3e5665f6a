#pragma once

#include <Qv.RecordGenerators/Base/AspectRecordGeneratorBase.h>

namespace Qv::RecordGenerators {

// Aspect records of a topocentric study; the observer is set on the worker thread.
class TopocentricAspectEphemerisRecordGenerator final : public Base::AspectRecordGeneratorBase
{
public:
    TopocentricAspectEphemerisRecordGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                              const SwissEphemeris::Location *location,
                                              const Platform::DateTime &start,
                                              const Platform::DateTime &end)
        : AspectRecordGeneratorBase(std::move(ephemeris), location, start, end,
                                    Records::RecordType::TopocentricAspectEphemeris)
    { }
    // One block of another run of this kind, computed with another ephemeris.
    TopocentricAspectEphemerisRecordGenerator(const TopocentricAspectEphemerisRecordGenerator &run,
                                              std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
        : AspectRecordGeneratorBase(run, std::move(ephemeris))
    { }

protected:
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override
    {
        return std::make_shared<TopocentricAspectEphemerisRecordGenerator>(*this,
                                                                           std::move(ephemeris));
    }
};

} // namespace Qv::RecordGenerators
