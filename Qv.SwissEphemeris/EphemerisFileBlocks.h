#pragma once

namespace Qv::SwissEphemeris {

// How the native library's data files divide time: one planet, Moon and asteroid file for every
// block of 600 years.
class EphemerisFileBlocks final
{
public:
    EphemerisFileBlocks() = delete;

    static constexpr int YearsPerBlock = 600;

    // The first year of the block that holds the year.
    static int BlockOf(int year);

    // Whether the library's answer at this moment may depend on what the same thread calculated
    // before. The files of two blocks overlap by up to a year around the start of a block, the
    // library goes on with the file it has open while that file covers the moment, and the
    // coefficients it has read last it keeps using while they cover the moment; so from a year
    // before the start of a block to a few years after it, a thread that came from the earlier
    // block answers (in the last digits) otherwise than a fresh one. Everywhere else the answer
    // is the same whatever came before.
    static bool DependsOnEarlierCalculations(double julianDayUT);
    // The first moment, at or after the given one, where it does not.
    static double FirstIndependentMoment(double julianDayUT);
};

} // namespace Qv::SwissEphemeris
