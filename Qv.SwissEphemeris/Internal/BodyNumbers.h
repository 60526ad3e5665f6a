#pragma once

#include <cstdint>

// The body numbers the calculation itself treats apart: the library's own numbers, then the
// program's barycentre and chart angles.
namespace Qv::SwissEphemeris::Internal::BodyNumbers {

// The library's pseudo-body that gives the obliquity of the ecliptic and the nutation.
inline constexpr std::int32_t Obliquity = -1;
inline constexpr std::int32_t Sun = 0;
inline constexpr std::int32_t Moon = 1;
inline constexpr std::int32_t Mercury = 2;
inline constexpr std::int32_t Venus = 3;
inline constexpr std::int32_t Mars = 4;
inline constexpr std::int32_t Jupiter = 5;
inline constexpr std::int32_t Saturn = 6;
inline constexpr std::int32_t Uranus = 7;
inline constexpr std::int32_t Neptune = 8;
// The lunar nodes and apogees, mean and true: 10 to 13.
inline constexpr std::int32_t FirstLunarPoint = 10;
inline constexpr std::int32_t LastLunarPoint = 13;
inline constexpr std::int32_t Earth = 14;

inline constexpr std::int32_t Tenet = 55;
inline constexpr std::int32_t Ascendant = 1000;
inline constexpr std::int32_t Midheaven = 1001;
inline constexpr std::int32_t Descendant = 1002;
inline constexpr std::int32_t ImumCoeli = 1003;
inline constexpr std::int32_t Vertex = 1004;

} // namespace Qv::SwissEphemeris::Internal::BodyNumbers
