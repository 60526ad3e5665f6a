#include "EphemerisFileBlocks.h"

#include <cmath>

namespace Qv::SwissEphemeris {

namespace {

constexpr double J2000 = 2451545.0;
constexpr double DaysPerYear = 365.25;
// Measured with the data files of the library's standard set over the block starts from 600 BC
// to AD 3000: a fresh thread and one that came from the earlier block differ from ten days
// before the start of a block to two and a half years after it. The margins are wider.
constexpr double YearsBefore = 1.0;
constexpr double YearsAfter = 5.0;

} // namespace

int EphemerisFileBlocks::BlockOf(int year)
{
    return int(std::floor(year / double(YearsPerBlock))) * YearsPerBlock;
}

namespace {

double YearOf(double julianDayUT)
{
    return 2000.0 + (julianDayUT - J2000) / DaysPerYear;
}

// The start of the block nearest to the year.
double NearestBlockStart(double year)
{
    return std::round(year / EphemerisFileBlocks::YearsPerBlock)
           * EphemerisFileBlocks::YearsPerBlock;
}

} // namespace

bool EphemerisFileBlocks::DependsOnEarlierCalculations(double julianDayUT)
{
    const double year = YearOf(julianDayUT);
    const double blockStart = NearestBlockStart(year);
    return year >= blockStart - YearsBefore && year < blockStart + YearsAfter;
}

double EphemerisFileBlocks::FirstIndependentMoment(double julianDayUT)
{
    if (!DependsOnEarlierCalculations(julianDayUT))
        return julianDayUT;
    const double end = NearestBlockStart(YearOf(julianDayUT)) + YearsAfter;
    return J2000 + (end - 2000.0) * DaysPerYear;
}

} // namespace Qv::SwissEphemeris
