#pragma once

#include <Qv.SwissEphemeris/EphemerisBodiesFactory.h>
#include <Qv.SwissEphemeris/IEphemeris.h>
#include <Qv.SwissEphemeris/ILocation.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Qv::TestSupport {

// An ephemeris whose bodies move at fixed daily rates: longitude = Base + Rate × (t − Epoch),
// wrapped into [0, 360). Records what it was asked and can run a hook on every position call.
// Each instance records its own calls; the instances of a split run's blocks share the hook.
class StubEphemeris final : public Qv::SwissEphemeris::IEphemeris
{
public:
    struct Motion
    {
        double Base = 0.0;
        double Rate = 1.0;
    };

    static constexpr double Epoch = 2436934.5; // 1960-01-01 00:00 UT

    explicit StubEphemeris(Qv::SwissEphemeris::CoordinateOrigin origin
                           = Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
                           Qv::SwissEphemeris::ReferencePlane plane
                           = Qv::SwissEphemeris::ReferencePlane::Ecliptic)
        : m_Origin(origin)
        , m_Plane(plane)
        , m_Bodies(Qv::SwissEphemeris::EphemerisBodiesFactory::Build(origin))
    { }

    Qv::SwissEphemeris::ZodiacSystem ZodiacSystem() const override
    {
        return Qv::SwissEphemeris::ZodiacSystem::Tropical;
    }
    Qv::SwissEphemeris::CoordinateOrigin CoordinateOrigin() const override { return m_Origin; }
    Qv::SwissEphemeris::ReferencePlane ReferencePlane() const override { return m_Plane; }
    std::shared_ptr<const Qv::SwissEphemeris::EphemerisBodies> EphemerisBodies() const override
    {
        return m_Bodies;
    }
    Qv::SwissEphemeris::BodyPosition GetBodyPos(std::int32_t body, double t,
                                                const Qv::SwissEphemeris::ILocation &) override
    {
        Calls.push_back({body, t});
        if (OnPosition)
            OnPosition(body, t);
        const Motion motion = Motions.count(body) ? Motions.at(body) : Motion{};
        double longitude = std::fmod(motion.Base + motion.Rate * (t - Epoch), 360.0);
        if (longitude < 0)
            longitude += 360.0;
        return Qv::SwissEphemeris::BodyPosition(body, longitude, 1.5, 2.0, motion.Rate, 0, 0);
    }
    double GetBodyMetric(std::int32_t, Qv::SwissEphemeris::BodyMetric, double,
                         const Qv::SwissEphemeris::ILocation &) override
    {
        return 0.0;
    }
    void SetTopocentricLocation(const Qv::SwissEphemeris::ILocation &location) override
    {
        ObserverLatitudes.push_back(location.Latitude());
    }
    double GetTrueObliquity(double) override { return 23.44; }
    double GetAyanamsa(double) override { return 24.0; }
    // A copy with the same motions and hook and nothing recorded yet, for one block of a split
    // run; the hook is then called from several threads at once.
    std::shared_ptr<Qv::SwissEphemeris::IEphemeris> NewInstance() const override
    {
        ++*InstancesMade;
        auto instance = std::make_shared<StubEphemeris>(*this);
        instance->Calls.clear();
        instance->ObserverLatitudes.clear();
        return instance;
    }

    struct Call
    {
        std::int32_t Body;
        double JulianDay;
    };
    std::map<std::int32_t, Motion> Motions;
    std::vector<Call> Calls;
    std::vector<double> ObserverLatitudes;
    std::function<void(std::int32_t, double)> OnPosition;
    // How many instances this one and its copies have made.
    std::shared_ptr<std::atomic<int>> InstancesMade = std::make_shared<std::atomic<int>>(0);

private:
    Qv::SwissEphemeris::CoordinateOrigin m_Origin;
    Qv::SwissEphemeris::ReferencePlane m_Plane;
    std::shared_ptr<const Qv::SwissEphemeris::EphemerisBodies> m_Bodies;
};

} // namespace Qv::TestSupport
