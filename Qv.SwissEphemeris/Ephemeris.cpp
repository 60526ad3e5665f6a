#include "Ephemeris.h"

#include "EphemerisBodiesFactory.h"
#include "EphemerisNotInitializedException.h"
#include "EphemerisRange.h"
#include "EphemerisRangeException.h"
#include "EventTimeMath.h"
#include "Format.h"
#include "FrameTransforms.h"
#include "ILocation.h"
#include "SolarDisk.h"
#include "ZodiacMath.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <string>

namespace Qv::SwissEphemeris {

using SwissEphemerisLibrary::Compute;
namespace Nbr = Internal::BodyNumbers;

namespace {

constexpr double RadiansToDegrees = ZodiacMath::RadiansToDegrees;
constexpr double DegreesToRadians = ZodiacMath::DegreesToRadians;
constexpr double FeetToMetres = 0.3048;

// The house system the angles are taken from ('A', equal houses): the angles do not depend on
// it, and it is defined at every latitude.
constexpr std::int32_t EqualHouses = 'A';

// Where the library's angle array holds each angle.
constexpr std::size_t AscendantSlot = 0;
constexpr std::size_t MidheavenSlot = 1;
constexpr std::size_t VertexSlot = 3;

// The native state that belongs to one thread: whether it has the data path, the error text
// given to every calculation, and the last Sun position of the solar-disk test.
struct ThreadState
{
    ThreadState() { ErrorText.reserve(Compute::ErrorTextCapacity); }

    bool Ready = false;
    std::string ErrorText;
    bool SunValid = false;
    std::int32_t SunFlags = 0;
    double SunJulianDay = 0.0;
    double SunLongitude = 0.0;
    double SunLatitude = 0.0;
};

ThreadState &State()
{
    thread_local ThreadState state;
    return state;
}

// A small process-unique number naming the calling thread in messages.
std::int64_t ThreadNumber()
{
    static std::atomic<std::int64_t> next{1};
    thread_local const std::int64_t number = next.fetch_add(1);
    return number;
}

std::mutex s_PathMutex;
std::optional<QString> s_DataPath;

// The thread's error text, which is then emptied.
QString TakeErrorText()
{
    std::string &text = State().ErrorText;
    QString result = QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
    text.clear();
    return result;
}

} // namespace

Ephemeris::Ephemeris(SwissEphemeris::ZodiacSystem zodiac, SwissEphemeris::CoordinateOrigin origin,
                     SwissEphemeris::ReferencePlane plane)
    : m_EphemerisBodies(EphemerisBodiesFactory::Build(origin))
    , m_ZodiacSystem(zodiac)
    , m_CoordinateOrigin(origin)
    , m_ReferencePlane(plane)
{
    std::int32_t flags = FlagSwissEph;
    if (origin == CoordinateOrigin::Topocentric)
        flags = FlagTopocentric | FlagSwissEph;
    else if (origin == CoordinateOrigin::Heliocentric)
        flags = FlagHeliocentric | FlagSwissEph;
    if (plane == ReferencePlane::Equatorial)
        flags |= FlagEquatorial;
    if (zodiac == ZodiacSystem::Sidereal)
        flags |= FlagSidereal;
    m_CalculationFlags = flags;
}

std::shared_ptr<IEphemeris> Ephemeris::NewInstance() const
{
    return std::make_shared<Ephemeris>(m_ZodiacSystem, m_CoordinateOrigin, m_ReferencePlane);
}

void Ephemeris::Initialize(const QString &path)
{
    {
        std::lock_guard lock(s_PathMutex);
        s_DataPath = path;
    }
    Compute::swe_set_ephe_path(path);
    State().Ready = true;
}

void Ephemeris::InitializeThread()
{
    const std::optional<QString> path = DataPath();
    if (!path)
        return;
    Compute::swe_set_ephe_path(*path);
    State().Ready = true;
}

void Ephemeris::ResetThread()
{
    Compute::swe_close();
    State().Ready = false;
    InitializeThread();
}

void Ephemeris::EnsureThreadInitialized()
{
    if (State().Ready)
        return;
    throw EphemerisNotInitializedException(
        QStringLiteral("Swiss Ephemeris has no data path on this thread (managed thread %1), "
                       "so a calculation here would silently return positions from the "
                       "built-in Moshier ephemeris instead of the data files. Initialise the "
                       "thread first: run the work inside SwissEphemerisThreadPool.RunAsync, "
                       "or call Ephemeris.Initialize on this thread. A test that awaits and "
                       "then samples the ephemeris itself resumes on a continuation thread "
                       "that has neither.")
            .arg(ThreadNumber()));
}

std::optional<QString> Ephemeris::DataPath()
{
    std::lock_guard lock(s_PathMutex);
    return s_DataPath;
}

void Ephemeris::ForgetDataPathForTesting()
{
    {
        std::lock_guard lock(s_PathMutex);
        s_DataPath.reset();
    }
    State().Ready = false;
}

bool Ephemeris::IsSiderealRightAscensionFrame() const
{
    return m_ZodiacSystem == ZodiacSystem::Sidereal
           && m_ReferencePlane == ReferencePlane::Equatorial;
}

std::int32_t Ephemeris::BodyCalculationFlag() const
{
    if (IsSiderealRightAscensionFrame())
        return (m_CalculationFlags & ~(FlagSidereal | FlagSpeed)) | FlagSpeed;
    return m_CalculationFlags | FlagSpeed;
}

std::int32_t Ephemeris::BodyCalculationFlagFor(std::int32_t body) const
{
    if (body >= Nbr::FirstLunarPoint && body <= Nbr::LastLunarPoint)
        return BodyCalculationFlag() & ~FlagTopocentric;
    return BodyCalculationFlag();
}

std::int32_t Ephemeris::HouseCalculationFlag() const
{
    if (IsSiderealRightAscensionFrame())
        return m_CalculationFlags & ~FlagSidereal;
    return m_CalculationFlags;
}

Ephemeris::Vector Ephemeris::Calculate(std::int32_t body, double t, std::int32_t flags) const
{
    Vector xx{};
    if (Compute::swe_calc_ut_ptr(t, body, flags, xx, State().ErrorText) < 0)
        std::rethrow_exception(DescribeCalculationFailure(body, t));
    return xx;
}

BodyPosition Ephemeris::GetBodyPos(std::int32_t body, double julianDayUT, const ILocation &location)
{
    EnsureThreadInitialized();
    const double t = julianDayUT;
    if (body == TenetNbr)
        return StationStep(TenetPosition(t), t, location);
    if (body >= AscendantNbr && body <= VertexNbr)
        return AnglePosition(body, t, location);

    const std::int32_t flags = BodyCalculationFlagFor(body);
    Vector xx = Calculate(body, t, flags);
    const bool onDisk = IsOnSolarDisk(body, t, flags, xx);
    if (onDisk) {
        // Deflection near the Sun distorts the speeds; keep the deflected place, take the
        // speeds of the undeflected one.
        const Vector plain = Calculate(body, t, flags | FlagNoGravitationalDeflection);
        xx[3] = plain[3];
        xx[4] = plain[4];
        xx[5] = plain[5];
    }
    MeasureFromSiderealZero(t, xx[0], xx[3]);
    const BodyPosition position(body, xx[0], xx[1], xx[2], xx[3], xx[4], xx[5]);
    return onDisk ? position : StationStep(position, t, location);
}

bool Ephemeris::IsOnSolarDisk(std::int32_t body, double t, std::int32_t flags,
                              const Vector &xx) const
{
    if (m_CoordinateOrigin == CoordinateOrigin::Heliocentric || !SolarDisk::IsDeflected(body))
        return false;
    ThreadState &state = State();
    if (state.SunValid && state.SunFlags == flags
        && SolarDisk::IsClearOf(xx[0], xx[1], state.SunLongitude, state.SunLatitude,
                                t - state.SunJulianDay))
        return false;
    const Vector sun = Calculate(Nbr::Sun, t, flags);
    state.SunValid = true;
    state.SunFlags = flags;
    state.SunJulianDay = t;
    state.SunLongitude = sun[0];
    state.SunLatitude = sun[1];
    return SolarDisk::Contains(xx[0], xx[1], sun[0], sun[1], sun[2]);
}

BodyPosition Ephemeris::StationStep(const BodyPosition &position, double t,
                                    const ILocation &location)
{
    if (std::fabs(position.LongitudeSpeed()) > Format::StationarySpeed)
        return position;
    double rate = 0.0;
    const MotionState motion
        = EventTimeMath::ClassifyMotion(*this, position.BodyNbr(), t, position.Longitude(),
                                        position.LongitudeSpeed(), location, rate);
    return position.WithStation(rate, motion);
}

void Ephemeris::SetTopocentricLocation(const ILocation &location)
{
    EnsureThreadInitialized();
    try {
        Compute::swe_set_topo(location.Longitude(), location.Latitude(),
                              location.Height() * FeetToMetres);
    } catch (...) {
        throw Platform::Exception(
            QStringLiteral("An error occurred while setting the topocentric location."),
            std::current_exception());
    }
}

double Ephemeris::GetBodyMetric(std::int32_t body, BodyMetric metric, double julianDayUT,
                                const ILocation &location)
{
    EnsureThreadInitialized();
    const int index = static_cast<int>(metric);
    if (index < 0 || index > 5)
        throw Platform::ArgumentOutOfRangeError(
            QStringLiteral("The metric %1 names no value of a position.").arg(index),
            QStringLiteral("metric"));
    const double t = julianDayUT;
    if ((body >= AscendantNbr && body <= VertexNbr) || body == TenetNbr) {
        const BodyPosition p
            = body == TenetNbr ? TenetPosition(t) : AnglePosition(body, t, location);
        const double values[] = {p.Longitude(),      p.Latitude(),      p.Distance(),
                                 p.LongitudeSpeed(), p.LatitudeSpeed(), p.DistanceSpeed()};
        return values[index];
    }
    Vector xx = Calculate(body, t, BodyCalculationFlagFor(body));
    MeasureFromSiderealZero(t, xx[0], xx[3]);
    return xx[std::size_t(index)];
}

double Ephemeris::GetTrueObliquity(double julianDayUT)
{
    Vector xx{};
    if (Compute::swe_calc_ut_ptr(julianDayUT, Nbr::Obliquity, 0, xx, State().ErrorText) < 0)
        throw Platform::Exception(TakeErrorText());
    return xx[0];
}

double Ephemeris::GetAyanamsa(double julianDayUT)
{
    EnsureThreadInitialized();
    double ayanamsa = 0.0;
    if (Compute::swe_get_ayanamsa_ex_ut(julianDayUT, FlagSwissEph, ayanamsa, State().ErrorText) < 0)
        throw Platform::Exception(TakeErrorText());
    return ayanamsa;
}

std::exception_ptr Ephemeris::DescribeCalculationFailure(std::int32_t body,
                                                         double julianDayUT) const
{
    const QString libraryText = TakeErrorText();
    std::string deltaTText;
    deltaTText.reserve(Compute::ErrorTextCapacity);
    const double deltaT = Compute::swe_deltat_ex(julianDayUT, BodyCalculationFlag(), deltaTText);
    QString rangeMessage;
    if (EphemerisRange::TryDescribe(body, julianDayUT + deltaT, rangeMessage))
        return std::make_exception_ptr(EphemerisRangeException(rangeMessage));
    return std::make_exception_ptr(Platform::Exception(libraryText));
}

const SiderealRaAnchorMemo &Ephemeris::Anchor(double t)
{
    if (m_SiderealAnchorMemo && m_SiderealAnchorMemo->JulDayNbr == t)
        return *m_SiderealAnchorMemo;
    // The right ascension of the ecliptic point at the ayanamsa: the sidereal zero point.
    auto zeroPoint = [this](double d) {
        return ZodiacMath::Norm360(
            FrameTransforms::EclipticToRightAscension(GetAyanamsa(d), GetTrueObliquity(d)));
    };
    const double anchor = zeroPoint(t);
    const double before = zeroPoint(t - 0.5);
    const double after = zeroPoint(t + 0.5);
    double rate = ZodiacMath::Norm360(after - before);
    if (rate > 180)
        rate -= 360;
    m_SiderealAnchorMemo = SiderealRaAnchorMemo{t, anchor, rate};
    return *m_SiderealAnchorMemo;
}

void Ephemeris::MeasureFromSiderealZero(double t, double &rightAscension, double &dailyRate)
{
    if (!IsSiderealRightAscensionFrame())
        return;
    const SiderealRaAnchorMemo &anchor = Anchor(t);
    rightAscension = ZodiacMath::Norm360(rightAscension - anchor.Anchor);
    dailyRate -= anchor.DailyRate;
}

double Ephemeris::MemoisedObliquity(double t)
{
    if (!m_ObliquityMemo || m_ObliquityMemo->JulDayNbr != t)
        m_ObliquityMemo = TrueObliquityMemo{t, GetTrueObliquity(t)};
    return m_ObliquityMemo->Obliquity;
}

namespace {

struct TenetMember
{
    std::int32_t Body;
    double Weight;
};

// The eight planets weighted by mass; the weights add up to 1.
constexpr TenetMember TenetMembers[] = {
    {Nbr::Mercury, 0.00012372056792348357}, {Nbr::Venus, 0.0018242524189006648},
    {Nbr::Earth, 0.0022658835928930925},    {Nbr::Mars, 0.00024050393033755665},
    {Nbr::Jupiter, 0.7115590355541968},     {Nbr::Saturn, 0.21305640477614193},
    {Nbr::Uranus, 0.03253949191886028},     {Nbr::Neptune, 0.0383907072407462},
};

} // namespace

BodyPosition Ephemeris::TenetPosition(double t)
{
    std::int32_t g = m_CalculationFlags & ~(FlagHeliocentric | FlagBarycentric | FlagTopocentric);
    if (IsSiderealRightAscensionFrame())
        g &= ~FlagSidereal;
    const std::int32_t memberFlags = g | FlagBarycentric | FlagCartesian | FlagSpeed;

    std::string &errorText = State().ErrorText;
    auto state = [&](std::int32_t body, std::int32_t flags, const QString &failure) {
        Vector xx{};
        if (Compute::swe_calc_ut_ptr(t, body, flags, xx, errorText) < 0)
            throw Platform::Exception(failure + TakeErrorText());
        return xx;
    };

    Vector sum{};
    for (const TenetMember &member : TenetMembers) {
        const Vector xx = state(
            member.Body, memberFlags,
            QStringLiteral("Error calculating Tenet: barycentric position for body %1 failed: ")
                .arg(member.Body));
        for (std::size_t i = 0; i < 6; ++i)
            sum[i] += xx[i] * member.Weight;
    }

    const bool heliocentric = m_CoordinateOrigin == CoordinateOrigin::Heliocentric;
    const Vector reference
        = state(heliocentric ? Nbr::Sun : Nbr::Earth, memberFlags,
                QStringLiteral("Error calculating Tenet: %1 barycentric position failed: ")
                    .arg(heliocentric ? QStringLiteral("the Sun's") : QStringLiteral("Earth's")));
    for (std::size_t i = 0; i < 6; ++i)
        sum[i] -= reference[i];

    if (m_CoordinateOrigin == CoordinateOrigin::Topocentric) {
        const QString failure
            = QStringLiteral("Error calculating Tenet: the observer's place failed: ");
        const std::int32_t apparentFree = g | FlagCartesian | FlagSpeed | FlagTruePositions
                                          | FlagNoAberration | FlagNoGravitationalDeflection;
        const Vector geocentricSun = state(Nbr::Sun, apparentFree, failure);
        const Vector topocentricSun = state(Nbr::Sun, apparentFree | FlagTopocentric, failure);
        for (std::size_t i = 0; i < 6; ++i)
            sum[i] -= geocentricSun[i] - topocentricSun[i];
    }

    const double x = sum[0], y = sum[1], z = sum[2], dx = sum[3], dy = sum[4], dz = sum[5];
    const double rho2 = x * x + y * y;
    const double r = std::sqrt(rho2 + z * z);
    double longitude = std::atan2(y, x) * RadiansToDegrees;
    if (longitude < 0)
        longitude += 360;
    const double latitude = std::asin(z / r) * RadiansToDegrees;
    double longitudeSpeed = rho2 > 0 ? (x * dy - y * dx) / rho2 * RadiansToDegrees : 0.0;
    double distanceSpeed = 0.0;
    double latitudeSpeed = 0.0;
    if (r > 0) {
        distanceSpeed = (x * dx + y * dy + z * dz) / r;
        const double cos2 = 1 - (z / r) * (z / r);
        if (cos2 > 1e-10)
            latitudeSpeed
                = (dz * r - z * distanceSpeed) / (r * r * std::sqrt(cos2)) * RadiansToDegrees;
    }
    MeasureFromSiderealZero(t, longitude, longitudeSpeed);
    return BodyPosition(TenetNbr, longitude, latitude, r, longitudeSpeed, latitudeSpeed,
                        distanceSpeed);
}

BodyPosition Ephemeris::AnglePosition(std::int32_t body, double t, const ILocation &location)
{
    std::array<double, 14> cusps{};
    std::array<double, 10> angles{};
    std::array<double, 14> cuspSpeeds{};
    std::array<double, 10> angleSpeeds{};
    if (Compute::swe_houses_ex2_ptr(t, HouseCalculationFlag(), location.Latitude(),
                                    location.Longitude(), EqualHouses, cusps, angles, cuspSpeeds,
                                    angleSpeeds, State().ErrorText)
        < 0)
        throw Platform::Exception(TakeErrorText());

    double lambda = 0.0;
    double speed = 0.0;
    switch (body) {
    case Nbr::Ascendant:
        lambda = angles[AscendantSlot];
        speed = angleSpeeds[AscendantSlot];
        break;
    case Nbr::Midheaven:
        lambda = angles[MidheavenSlot];
        speed = angleSpeeds[MidheavenSlot];
        break;
    case Nbr::Descendant:
        lambda = std::fmod(angles[AscendantSlot] + 180, 360);
        speed = angleSpeeds[AscendantSlot];
        break;
    case Nbr::ImumCoeli:
        lambda = std::fmod(angles[MidheavenSlot] + 180, 360);
        speed = angleSpeeds[MidheavenSlot];
        break;
    default:
        lambda = angles[VertexSlot];
        speed = angleSpeeds[VertexSlot];
        break;
    }
    if (m_ReferencePlane != ReferencePlane::Equatorial)
        return BodyPosition(body, lambda, 0, 0, speed, 0, 0);

    const double epsilon = MemoisedObliquity(t);
    double alpha = FrameTransforms::EclipticToRightAscension(lambda, epsilon);
    const double delta
        = std::asin(std::sin(epsilon * DegreesToRadians) * std::sin(lambda * DegreesToRadians))
          * RadiansToDegrees;
    double alphaSpeed = FrameTransforms::EclipticRateToRightAscensionRate(lambda, epsilon, speed);
    const double deltaSpeed
        = FrameTransforms::EclipticRateToDeclinationRate(lambda, epsilon, speed);
    MeasureFromSiderealZero(t, alpha, alphaSpeed);
    return BodyPosition(body, alpha, delta, 0, alphaSpeed, deltaSpeed, 0);
}

} // namespace Qv::SwissEphemeris
