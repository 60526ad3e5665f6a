#pragma once

#include <QString>

namespace Qv::SwissEphemeris {

// A statistic that differs by reference plane.
class BodyPlaneValues final
{
public:
    constexpr BodyPlaneValues() = default;
    constexpr BodyPlaneValues(double equatorial, double ecliptic)
        : m_Equatorial(equatorial)
        , m_Ecliptic(ecliptic)
    { }

    constexpr double Equatorial() const { return m_Equatorial; }
    constexpr double Ecliptic() const { return m_Ecliptic; }

    // "BodyPlaneValues { Equatorial = 1.5, Ecliptic = -2 }" in the default locale's numbers.
    QString ToString() const;

    // Both members equal, NaN equal to NaN.
    friend bool operator==(const BodyPlaneValues &a, const BodyPlaneValues &b);

private:
    double m_Equatorial = 0.0;
    double m_Ecliptic = 0.0;
};

} // namespace Qv::SwissEphemeris
