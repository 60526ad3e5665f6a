#pragma once

// What the century table of the speed targets covers: Sun to Pluto and the mean node, every day
// of a hundred years from 1950. Plain constants, so the reference program needs nothing else.

#include <array>

namespace CenturyStudy {

constexpr std::array<int, 11> BodyNumbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int StartYear = 1950;
constexpr int Years = 100;

} // namespace CenturyStudy
