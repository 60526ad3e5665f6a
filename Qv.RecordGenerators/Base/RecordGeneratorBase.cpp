/*
 * Holds the ephemeris, location and range a run is computed from, and gives the runs built on it
 * their estimates, refusals and queuing. The constructor turns wall-clock times into Universal
 * Time once, and the estimates work on the Julian days of that range. The step estimate goes two
 * ways: uncapped into the memory check, and padded and capped into the size of the list to
 * reserve. RunGenerateAsync then puts the caller's action on the ephemeris pool and hands the
 * filled list over through a future. The memory limit is process-wide, so a limit set by a test
 * applies to every generator.
 */
#include "RecordGeneratorBase.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/PhysicalMemory.h>
#include <Qv.SwissEphemeris/DateBounds.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace Qv::RecordGenerators::Base {

using SwissEphemeris::DateTimeUTC;
using SwissEphemeris::TimeUnit;

namespace {

// Measured with glibc's allocator over records of typical value texts ("123.45678",
// "10°Cap07'D"), 1 to 20 bodies: the record with its shared-pointer block, list slot, moment,
// type name and text buffer, then each value's characters and end. Eleven bodies take about
// 1.35 KB.
constexpr double RecordOverheadBytes = 220.0;
constexpr double BytesPerValue = 21.0;

// 0: no limit set by a test.
std::atomic<std::uint64_t> s_MemoryLimitForTesting{0};

// Gives the word for the message of RequireOffered. A value outside the three cases falls out of
// the switch and is shown as its number.
QString OriginText(SwissEphemeris::CoordinateOrigin origin)
{
    switch (origin) {
    case SwissEphemeris::CoordinateOrigin::Geocentric:
        return QStringLiteral("geocentric");
    case SwissEphemeris::CoordinateOrigin::Topocentric:
        return QStringLiteral("topocentric");
    case SwissEphemeris::CoordinateOrigin::Heliocentric:
        return QStringLiteral("heliocentric");
    }
    return QString::number(static_cast<std::int32_t>(origin));
}

} // namespace

// Returns the caller's own object by reference. The constructor calls it in its initializer list,
// so a null pointer is refused before the copy into m_Location is made.
const SwissEphemeris::Location &
RecordGeneratorBase::RequireLocation(const SwissEphemeris::Location *location)
{
    if (!location)
        throw Platform::ArgumentNullError(
            QStringLiteral("location"),
            QStringLiteral("The study has no location. Choose a location and try again."));
    if (location->TimeZoneId().isEmpty())
        throw Platform::ArgumentNullError(
            QStringLiteral("TimeZoneId"),
            QStringLiteral("The location '%1' has no time zone. Edit the location to give it one.")
                .arg(location->Name()));
    return *location;
}

RecordGeneratorBase::RecordGeneratorBase(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                         const SwissEphemeris::Location *location,
                                         const Platform::DateTime &start,
                                         const Platform::DateTime &end)
    : m_Ephemeris(std::move(ephemeris))
    , m_Location(RequireLocation(location))
{
    // Checked after the location, which the initializer list has already tested: with both
    // missing, the error names the location.
    if (!m_Ephemeris)
        throw Platform::ArgumentNullError(QStringLiteral("ephemeris"));
    const DateTimeUTC first(start, m_Location.TimeZoneId());
    // Only the start is raised. An end before the supported range therefore gives a negative span,
    // which EstimateStepCount reports as a negative number of steps.
    m_Start = first.JulianDayNbr() < SwissEphemeris::DateBounds::Min().JulianDayNbr()
                  ? SwissEphemeris::DateBounds::Min()
                  : first;
    m_End = DateTimeUTC(end, m_Location.TimeZoneId());
}

// Copies the range as already converted and raised, so that step offsets count from the same start
// in every block of a run.
RecordGeneratorBase::RecordGeneratorBase(const RecordGeneratorBase &run,
                                         std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
    : m_Ephemeris(std::move(ephemeris))
    , m_Location(run.m_Location)
    , m_Start(run.m_Start)
    , m_End(run.m_End)
{
    if (!m_Ephemeris)
        throw Platform::ArgumentNullError(QStringLiteral("ephemeris"));
}

std::int32_t RecordGeneratorBase::EstimateRecordCount(std::int32_t interval, TimeUnit unit) const
{
    const double estimate = EstimateStepCount(interval, unit) * 1.1;
    std::int32_t count = 0;
    // Converting a NaN or a value beyond the 32-bit range to an integer is undefined, so these
    // cases are settled before the cast. NaN arises from an interval of 0 over an empty range:
    // zero days times infinitely many steps a day.
    if (std::isnan(estimate))
        count = 0;
    else if (estimate >= 2147483648.0)
        count = std::numeric_limits<std::int32_t>::max();
    else if (estimate <= -2147483649.0)
        count = std::numeric_limits<std::int32_t>::min();
    else
        count = std::int32_t(estimate);
    // Also lifts the zero and negative estimates of an empty or reversed range. Ten days at
    // one-hour steps give 240 steps, or 264 with the margin.
    return std::max(count, 16);
}

double RecordGeneratorBase::EstimateStepCount(std::int32_t interval, TimeUnit unit) const
{
    // Dividing as floating point makes an interval of 0 give infinity instead of an integer
    // division by zero.
    const double i = interval;
    double perDay = 1.0;
    switch (unit) {
    case TimeUnit::Seconds:
        perDay = 86400.0 / i;
        break;
    case TimeUnit::Minutes:
        perDay = 1440.0 / i;
        break;
    case TimeUnit::Hours:
        perDay = 24.0 / i;
        break;
    case TimeUnit::Days:
        perDay = 1.0 / i;
        break;
    // Months and years count with mean lengths, so the result is approximate: 365.25 days at
    // one-month steps give 365.25 / 30.44, just under 12.
    case TimeUnit::Months:
        perDay = 1.0 / (i * 30.44);
        break;
    case TimeUnit::Years:
        perDay = 1.0 / (i * 365.25);
        break;
    }
    return (m_End.JulianDayNbr() - m_Start.JulianDayNbr()) * perDay;
}

void RecordGeneratorBase::RequireOffered(const std::vector<SwissEphemeris::Body> &bodies) const
{
    const auto set = m_Ephemeris->EphemerisBodies();
    for (const SwissEphemeris::Body &body : bodies) {
        // The type comes from the ephemeris's own set, looked up by number, and not from the body
        // passed in, because the same body may be offered for one coordinate origin and not for
        // another.
        if (set->GetBody(body.Nbr()).BodyType() != SwissEphemeris::EphemerisBodies::PlaceholderType)
            continue;
        throw Platform::ArgumentError(
            QStringLiteral("The body '%1' (number %2) is not offered for a %3 study; remove it "
                           "from the study.")
                .arg(body.Name())
                .arg(body.Nbr())
                .arg(OriginText(m_Ephemeris->CoordinateOrigin())),
            QStringLiteral("bodies"));
    }
}

std::uint64_t RecordGeneratorBase::MemoryLimit()
{
    if (const std::uint64_t limit = s_MemoryLimitForTesting.load())
        return limit;
    // Read from the machine once and kept. The test limit is looked up before it on every call, so
    // it can still be changed or removed later.
    static const std::uint64_t half = Platform::PhysicalMemoryBytes() / 2;
    // A reading of zero lifts the limit instead of refusing every run.
    return half > 0 ? half : std::numeric_limits<std::uint64_t>::max();
}

void RecordGeneratorBase::SetMemoryLimitForTesting(std::optional<std::uint64_t> bytes)
{
    // Storing 0 means "no test limit", so an empty option brings back the machine's own limit, and
    // so does a limit of 0 bytes.
    s_MemoryLimitForTesting = bytes.value_or(0);
}

double RecordGeneratorBase::RecordBytes(std::size_t valueCount)
{
    // A record of 55 values counts as 220 + 21 × 55 = 1375 bytes.
    return RecordOverheadBytes + BytesPerValue * double(valueCount);
}

void RecordGeneratorBase::RequireMemoryFor(double steps, double bytesPerStep)
{
    // A reversed range gives a negative step count, which needs no memory.
    const double needed = std::max(steps, 0.0) * bytesPerStep;
    const double limit = double(MemoryLimit());
    // Written as a negation so that a NaN estimate passes instead of being refused.
    if (!(needed > limit))
        return;
    const QLocale c = QLocale::c();
    const auto size = [&c](double bytes) {
        // The cap keeps the conversion to a 64-bit integer in range when the estimate is enormous
        // or infinite.
        return c.formattedDataSize(qint64(std::min(bytes, 9e18)), 1,
                                   QLocale::DataSizeTraditionalFormat);
    };
    throw Platform::ArgumentOutOfRangeError(
        QStringLiteral("The study would compute about %1 steps, which need about %2 of memory; "
                       "this computer can spare %3 for them. Choose a longer time step or a "
                       "shorter date range.")
            .arg(c.toString(std::floor(std::min(steps, 9e18)), 'f', 0), size(needed), size(limit)),
        QStringLiteral("interval"));
}

std::size_t RecordGeneratorBase::PresizedCount(std::int32_t estimate)
{
    return std::size_t(std::clamp(estimate, 0, MaxPresizedCount));
}

int RecordGeneratorBase::UpdateProgress(double elapsedDays, double spanDays, int lastPercentage,
                                        const ProgressReporter &reporter)
{
    if (!reporter || !(spanDays > 0))
        return lastPercentage;
    // Truncated, so 100 is reached only at the full span: 3 days of 8 are 37.5 and count as 37.
    const double ratio = std::trunc(elapsedDays / spanDays * 100.0);
    // The clamp comes before the cast, because an infinite or very large ratio does not fit an
    // int.
    const int percentage = std::isnan(ratio) ? 0 : int(std::clamp(ratio, -1.0, 100.0));
    if (percentage > lastPercentage)
        reporter(percentage);
    return percentage;
}

void RecordGeneratorBase::PostProcessRecords(Records::RecordList &records)
{
    // Compares strictly, as both algorithms require. Records of the same moment keep their order
    // in a list already sorted, but may change places when std::sort runs.
    const auto earlier = [](const auto &a, const auto &b) {
        return a->DateTimeUtc().JulianDayNbr() < b->DateTimeUtc().JulianDayNbr();
    };
    // Steps come in order; checking is one pass where sorting is many.
    if (!std::is_sorted(records.begin(), records.end(), earlier))
        std::sort(records.begin(), records.end(), earlier);
}

QFuture<Records::RecordList> RecordGeneratorBase::RunGenerateAsync(std::int32_t capacity,
                                                                   GenerateAction action,
                                                                   std::stop_token cancellation,
                                                                   bool postProcess)
{
    using SwissEphemeris::SwissEphemerisThreadPool;
    // Shared by the work item, which fills the list, and the continuation, which takes it out, so
    // it outlives whichever ends first.
    auto records = std::make_shared<Records::RecordList>();
    // The lock gives null, without throwing, for a generator that no shared pointer owns.
    std::function<void(std::stop_token)> work
        = [self = weak_from_this().lock(), records, action = std::move(action),
           postProcess](std::stop_token stop) {
              action(*records, std::move(stop));
              if (postProcess)
                  PostProcessRecords(*records);
          };
    QFuture<void> item;
    // A failed reservation or refused queuing reaches the caller as a failed future, the same way
    // as an error of the action.
    try {
        records->reserve(PresizedCount(capacity));
        // Queuing waits while the pool is still starting; that wait must not block the caller,
        // which may be the user-interface thread.
        item = SwissEphemerisThreadPool::IsInitialized()
                   ? SwissEphemerisThreadPool::RunAsync(std::move(work), cancellation)
                   : QtConcurrent::run([work = std::move(work), cancellation] {
                         return SwissEphemerisThreadPool::RunAsync(work, cancellation);
                     }).unwrap();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<Records::RecordList>(std::current_exception());
    }
    // Runs only when the work succeeded; an error passes through to the returned future. The list
    // is moved out, since nothing else reads it afterwards.
    return item.then([records] { return std::move(*records); });
}

} // namespace Qv::RecordGenerators::Base
