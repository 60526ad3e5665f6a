#pragma once

#include "IEphemeris.h"
#include "Internal/BodyNumbers.h"
#include "SiderealRaAnchorMemo.h"

#include <QString>

#include <array>
#include <cstdint>
#include <exception>
#include <optional>

namespace Qv::SwissEphemeris {

// Positions of one zodiac, origin and plane through the native library, plus the program's own
// bodies: the barycentre Tenet (55) and the chart angles (1000-1003, vertex 1004). Every
// calculation runs on the calling thread's native state and refuses a thread that was never
// given the data path, where the library would quietly fall back to its built-in ephemeris.
class Ephemeris final : public IEphemeris
{
public:
    // The library's calculation flag bits the program uses.
    static constexpr std::int32_t FlagSwissEph = 0x2;
    static constexpr std::int32_t FlagHeliocentric = 0x8;
    static constexpr std::int32_t FlagTruePositions = 0x10;
    static constexpr std::int32_t FlagSpeed = 0x100;
    static constexpr std::int32_t FlagNoGravitationalDeflection = 0x200;
    static constexpr std::int32_t FlagNoAberration = 0x400;
    static constexpr std::int32_t FlagEquatorial = 0x800;
    static constexpr std::int32_t FlagCartesian = 0x1000;
    static constexpr std::int32_t FlagBarycentric = 0x4000;
    static constexpr std::int32_t FlagTopocentric = 0x8000;
    static constexpr std::int32_t FlagSidereal = 0x10000;

    static constexpr std::int32_t TenetNbr = Internal::BodyNumbers::Tenet;
    static constexpr std::int32_t AscendantNbr = Internal::BodyNumbers::Ascendant;
    static constexpr std::int32_t VertexNbr = Internal::BodyNumbers::Vertex;

    Ephemeris(SwissEphemeris::ZodiacSystem zodiac, SwissEphemeris::CoordinateOrigin origin,
              SwissEphemeris::ReferencePlane plane);

    // Stores the process-wide data path and gives it to the library on the calling thread.
    static void Initialize(const QString &path);
    // Gives the stored data path to the library on the calling thread; nothing without one.
    static void InitializeThread();
    // Closes the calling thread's native state, then sets it up again as InitializeThread.
    static void ResetThread();
    // Fails with EphemerisNotInitializedException on a thread without the data path.
    static void EnsureThreadInitialized();
    // The stored data path, when Initialize has run.
    static std::optional<QString> DataPath();
    // Forgets the stored data path; the calling thread loses its set-up too (tests only).
    static void ForgetDataPathForTesting();

    SwissEphemeris::ZodiacSystem ZodiacSystem() const override { return m_ZodiacSystem; }
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const override
    {
        return m_CoordinateOrigin;
    }
    SwissEphemeris::ReferencePlane ReferencePlane() const override { return m_ReferencePlane; }
    std::shared_ptr<const SwissEphemeris::EphemerisBodies> EphemerisBodies() const override
    {
        return m_EphemerisBodies;
    }

    // The base flags of the settings.
    std::int32_t CalculationFlags() const { return m_CalculationFlags; }
    // Sidereal zodiac in the equatorial plane: right ascension measured from the sidereal zero.
    bool IsSiderealRightAscensionFrame() const;
    std::int32_t BodyCalculationFlag() const;
    // Lunar nodes and apogees (10-13) are never topocentric.
    std::int32_t BodyCalculationFlagFor(std::int32_t body) const;
    std::int32_t HouseCalculationFlag() const;

    BodyPosition GetBodyPos(std::int32_t body, double julianDayUT,
                            const ILocation &location) override;
    // Height in feet goes to the library in metres.
    void SetTopocentricLocation(const ILocation &location) override;
    double GetBodyMetric(std::int32_t body, BodyMetric metric, double julianDayUT,
                         const ILocation &location) override;
    double GetTrueObliquity(double julianDayUT) override;
    double GetAyanamsa(double julianDayUT) override;
    std::shared_ptr<IEphemeris> NewInstance() const override;
    // The error for a failed position calculation: a range error when the body's ephemeris does
    // not cover the moment, else the library's text. Empties the thread's error text.
    std::exception_ptr DescribeCalculationFailure(std::int32_t body, double julianDayUT) const;

    const std::optional<SiderealRaAnchorMemo> &SiderealAnchorMemo() const
    {
        return m_SiderealAnchorMemo;
    }
    const std::optional<TrueObliquityMemo> &ObliquityMemo() const { return m_ObliquityMemo; }

private:
    using Vector = std::array<double, 6>;

    Vector Calculate(std::int32_t body, double t, std::int32_t flags) const;
    bool IsOnSolarDisk(std::int32_t body, double t, std::int32_t flags, const Vector &xx) const;
    BodyPosition StationStep(const BodyPosition &position, double t, const ILocation &location);
    const SiderealRaAnchorMemo &Anchor(double t);
    // In the sidereal right-ascension frame, measures a right ascension and its daily rate from
    // the sidereal zero point instead of the equinox; elsewhere leaves them alone.
    void MeasureFromSiderealZero(double t, double &rightAscension, double &dailyRate);
    double MemoisedObliquity(double t);
    BodyPosition TenetPosition(double t);
    BodyPosition AnglePosition(std::int32_t body, double t, const ILocation &location);

    std::shared_ptr<const SwissEphemeris::EphemerisBodies> m_EphemerisBodies;
    std::optional<SiderealRaAnchorMemo> m_SiderealAnchorMemo;
    std::optional<TrueObliquityMemo> m_ObliquityMemo;
    SwissEphemeris::ZodiacSystem m_ZodiacSystem;
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin;
    SwissEphemeris::ReferencePlane m_ReferencePlane;
    std::int32_t m_CalculationFlags;
};

} // namespace Qv::SwissEphemeris
