#pragma once

#include <cstdint>

namespace Qv::AppServices::SwissEph::Presets {

// The kind of body list a body-selection preset belongs to; stored in files as its number, and
// any 32-bit value read from a file is kept as it is.
enum class BodyListCategory : std::int32_t {
    Single = 0,
    DualInner = 1,
    DualOuter = 2,
    TripleInner = 3,
    TripleMiddle = 4,
    TripleOuter = 5,
    QuadInner = 6,
    QuadInnerMiddle = 7,
    QuadOuterMiddle = 8,
    QuadOuter = 9,
    Natal = 10,
    ChartTransiting = 11,
    ChartNatal = 12,
    Significators = 13,
    Promissors = 14,
    ProgressedBodies = 15,
    SolarArcDirected = 16,
    SolarArcNatal = 17,
    ProgressedNatal = 18,
    ProfectedPoints = 19,
    MidpointAspecting = 20,
    MidpointInner = 21,
    MidpointOuter = 22,
    ChartPromissors = 23,
    ChartSignificators = 24,
    ChartSolarArcDirected = 25,
    ChartSolarArcNatal = 26,
    ChartProgressed = 27,
    ChartProgressedNatal = 28,
};

} // namespace Qv::AppServices::SwissEph::Presets
