#pragma once

#include <QString>

#include <cstdint>

namespace Qv::SwissEphemeris {

// The date limits of the bodies whose ephemeris is limited, and the messages naming them.
class EphemerisRange final
{
public:
    EphemerisRange() = delete;

    struct Entry
    {
        std::int32_t BodyNbr;
        const char *Name;
        const char *FirstDay;
        const char *LastDay;
        double FirstJulianDayTT;
        double LastJulianDayTT;
    };

    static constexpr Entry Entries[] = {
        {15, "Chiron", "Jan 4, 675", "Jan 1, 4650", 1967601.5, 3419437.5},
        {16, "Pholus", "Dec 8, 2960 BCE", "Jan 1, 7309", 640648.5, 4390617.5},
    };

    // True with "<Name>'s ephemeris begins on <first day>." or "... ends on <last day>." when
    // the body has a limited ephemeris and the Julian day (Terrestrial Time) lies outside it.
    static bool TryDescribe(std::int32_t body, double julianDayTT, QString &message);
};

} // namespace Qv::SwissEphemeris
