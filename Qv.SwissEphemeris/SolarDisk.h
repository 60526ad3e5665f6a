#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// Whether a body seen near the Sun lies on its apparent disk, where light deflection distorts
// the library's speeds.
class SolarDisk final
{
public:
    SolarDisk() = delete;

    // The Sun's radius in AU.
    static constexpr double SunRadiusAu = 0.00465241752803144;

    // False for the Sun, Moon, nodes, apogees, Earth, Tenet and the angles.
    static bool IsDeflected(std::int32_t body);
    static bool Contains(double lon, double lat, double sunLon, double sunLat, double sunDistance);
    // Further from a Sun position taken `days` ago than the Sun can have moved since, plus its
    // largest apparent radius and a margin.
    static bool IsClearOf(double lon, double lat, double sunLon, double sunLat, double days);
};

} // namespace Qv::SwissEphemeris
