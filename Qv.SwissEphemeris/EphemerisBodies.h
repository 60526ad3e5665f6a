#pragma once

#include "Body.h"
#include "BodyStatistics.h"
#include "CoordinateOrigin.h"
#include "ReferencePlane.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Qv::SwissEphemeris {

// Body number to its catalog row.
using StatisticsIndex = std::unordered_map<std::int32_t, BodyStatistics>;

// The bodies offered for a coordinate origin, in catalog order, with their statistics. A set
// never changes after construction, so any thread may read it.
class EphemerisBodies
{
public:
    virtual ~EphemerisBodies() = default;

    // The body number of the placeholder GetBody gives for numbers the set does not offer.
    static constexpr std::int32_t PlaceholderNbr = -999;
    // The raw body-type value of the placeholder (names no member).
    static constexpr BodyType PlaceholderType = static_cast<BodyType>(-1);

    const std::vector<Body> &Bodies() const { return m_Bodies; }
    // The set's body with that number, else the placeholder (-999, no names, type -1).
    Body GetBody(std::int32_t bodyNbr) const;

    // Extremes of the body's declination/latitude and right-ascension/longitude speed for the
    // plane; NaN when the catalog has no row for the number.
    double MinLatitude(std::int32_t bodyNbr, ReferencePlane plane) const;
    double MaxLatitude(std::int32_t bodyNbr, ReferencePlane plane) const;
    double MinSpeed(std::int32_t bodyNbr, ReferencePlane plane) const;
    double MaxSpeed(std::int32_t bodyNbr, ReferencePlane plane) const;
    // The body's place in the aspect order, 1 first; 0 without a row.
    std::int32_t AspectRank(std::int32_t bodyNbr) const;

    // True when exactly one of the origins is heliocentric: the change needs the other catalog.
    static bool IsUpdateNeeded(CoordinateOrigin current, CoordinateOrigin next);

    // The set's bodies whose type a set switch chooses, in the set's order; the retrograde
    // switch then drops the bodies that cannot go retrograde.
    std::vector<Body> FilterBodies(bool planets, bool barycenterAsteroidsCentaurs,
                                   bool diurnalAngles, bool lunarAxes, bool onlyRetrograde,
                                   bool uranians) const;

    // The statistics index of the set's own catalog.
    virtual const StatisticsIndex &Statistics() const = 0;

protected:
    explicit EphemerisBodies(std::span<const BodyStatistics> catalog);
    EphemerisBodies(const EphemerisBodies &) = default;
    EphemerisBodies &operator=(const EphemerisBodies &) = default;

    // The index of a catalog; a duplicate body number is a programming error.
    static StatisticsIndex BuildIndex(std::span<const BodyStatistics> catalog);

private:
    const BodyStatistics *Row(std::int32_t bodyNbr) const;

    std::vector<Body> m_Bodies;
    std::unordered_map<std::int32_t, std::size_t> m_IndexByNbr;
};

// The 33 bodies of geocentric and topocentric studies.
class GeoEphemerisBodies final : public EphemerisBodies
{
public:
    GeoEphemerisBodies();

    static std::span<const BodyStatistics> Catalog();
    static const StatisticsIndex &CatalogIndex();
    const StatisticsIndex &Statistics() const override { return CatalogIndex(); }
};

// The 24 bodies of heliocentric studies.
class HelioEphemerisBodies final : public EphemerisBodies
{
public:
    HelioEphemerisBodies();

    static std::span<const BodyStatistics> Catalog();
    static const StatisticsIndex &CatalogIndex();
    const StatisticsIndex &Statistics() const override { return CatalogIndex(); }
};

} // namespace Qv::SwissEphemeris
