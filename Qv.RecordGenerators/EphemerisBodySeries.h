#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Qv::RecordGenerators {

// The raw values of one body at every sample of a graphic ephemeris: longitude (right
// ascension in the equatorial plane), latitude (declination), distance and speed, unrounded.
class EphemerisBodySeries final
{
public:
    EphemerisBodySeries(std::int32_t bodyNbr, std::vector<double> longitudes,
                        std::vector<double> latitudes, std::vector<double> distances,
                        std::vector<double> speeds)
        : m_BodyNbr(bodyNbr)
        , m_Longitudes(std::move(longitudes))
        , m_Latitudes(std::move(latitudes))
        , m_Distances(std::move(distances))
        , m_Speeds(std::move(speeds))
    { }

    std::int32_t BodyNbr() const { return m_BodyNbr; }
    const std::vector<double> &Longitudes() const { return m_Longitudes; }
    const std::vector<double> &Latitudes() const { return m_Latitudes; }
    const std::vector<double> &Distances() const { return m_Distances; }
    const std::vector<double> &Speeds() const { return m_Speeds; }

private:
    std::int32_t m_BodyNbr;
    std::vector<double> m_Longitudes;
    std::vector<double> m_Latitudes;
    std::vector<double> m_Distances;
    std::vector<double> m_Speeds;
};

} // namespace Qv::RecordGenerators
