#pragma once

#include <cstdint>

namespace Qv::AppServices::SwissEph::Presets {

// The kind of aspect list an aspect-list preset belongs to; stored in files as its number.
enum class AspectListCategory : std::int32_t {
    Transiting = 0,
    AspectHotspots = 1,
    TransitToNatal = 2,
    EclipseToNatal = 3,
    PrimaryDirections = 4,
    SolarArcDirections = 5,
    ChartMundane = 6,
    ChartNatal = 7,
    ChartTransit = 8,
    SecondaryProgressions = 9,
    MidpointAspects = 10,
    TransitingMidpointAspects = 11,
    ChartPrimaryDirections = 12,
    ChartSolarArcDirections = 13,
    ChartSecondaryProgressions = 14,
};

} // namespace Qv::AppServices::SwissEph::Presets
