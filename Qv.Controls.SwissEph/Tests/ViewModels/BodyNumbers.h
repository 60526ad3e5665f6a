#pragma once

// The engine's numbers of the bodies that several study tests tick.
namespace StudyTesting {

constexpr int Sun = 0;
constexpr int Moon = 1;
constexpr int Earth = 14;

} // namespace StudyTesting
