#pragma once

#include <Qv.SwissEphemeris/EphemerisBodiesFactory.h>
#include <Qv.SwissEphemeris/IEphemeris.h>

#include <functional>
#include <vector>

namespace Qv::SwissEphemeris::Testing {

// An ephemeris whose longitudes come from a function of time; records the moments it is asked
// for.
class FakeEphemeris final : public IEphemeris
{
public:
    explicit FakeEphemeris(std::function<double(double)> longitudeAt,
                           SwissEphemeris::CoordinateOrigin origin = CoordinateOrigin::Geocentric)
        : m_LongitudeAt(std::move(longitudeAt))
        , m_Origin(origin)
    { }

    SwissEphemeris::ZodiacSystem ZodiacSystem() const override { return ZodiacSystem::Tropical; }
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const override { return m_Origin; }
    SwissEphemeris::ReferencePlane ReferencePlane() const override
    {
        return ReferencePlane::Ecliptic;
    }
    std::shared_ptr<const SwissEphemeris::EphemerisBodies> EphemerisBodies() const override
    {
        return EphemerisBodiesFactory::Build(m_Origin);
    }
    BodyPosition GetBodyPos(std::int32_t body, double t, const ILocation &) override
    {
        return BodyPosition(body, m_LongitudeAt(t), 0, 1, 0, 0, 0);
    }
    double GetBodyMetric(std::int32_t, BodyMetric metric, double t, const ILocation &) override
    {
        Requested.push_back(t);
        return metric == BodyMetric::Longitude ? m_LongitudeAt(t) : 0.0;
    }
    void SetTopocentricLocation(const ILocation &) override { }
    double GetTrueObliquity(double) override { return 23.44; }
    double GetAyanamsa(double) override { return 24.0; }

    std::vector<double> Requested;

private:
    std::function<double(double)> m_LongitudeAt;
    SwissEphemeris::CoordinateOrigin m_Origin;
};

} // namespace Qv::SwissEphemeris::Testing
