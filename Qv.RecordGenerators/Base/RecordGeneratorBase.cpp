#include "RecordGeneratorBase.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateBounds.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qv::RecordGenerators::Base {

using SwissEphemeris::DateTimeUTC;
using SwissEphemeris::TimeUnit;

namespace {

const SwissEphemeris::Location &Require(const SwissEphemeris::Location *location)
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

} // namespace

RecordGeneratorBase::RecordGeneratorBase(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                         const SwissEphemeris::Location *location,
                                         const Platform::DateTime &start,
                                         const Platform::DateTime &end)
    : m_Ephemeris(std::move(ephemeris))
    , m_Location(Require(location))
{
    if (!m_Ephemeris)
        throw Platform::ArgumentNullError(QStringLiteral("ephemeris"));
    const DateTimeUTC first(start, m_Location.TimeZoneId());
    m_Start = first.JulianDayNbr() < SwissEphemeris::DateBounds::Min().JulianDayNbr()
                  ? SwissEphemeris::DateBounds::Min()
                  : first;
    m_End = DateTimeUTC(end, m_Location.TimeZoneId());
}

std::int32_t RecordGeneratorBase::EstimateRecordCount(std::int32_t interval, TimeUnit unit) const
{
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
    case TimeUnit::Months:
        perDay = 1.0 / (i * 30.44);
        break;
    case TimeUnit::Years:
        perDay = 1.0 / (i * 365.25);
        break;
    }
    const double estimate = (m_End.JulianDayNbr() - m_Start.JulianDayNbr()) * perDay * 1.1;
    std::int32_t count = 0;
    if (std::isnan(estimate))
        count = 0;
    else if (estimate >= 2147483648.0)
        count = std::numeric_limits<std::int32_t>::max();
    else if (estimate <= -2147483649.0)
        count = std::numeric_limits<std::int32_t>::min();
    else
        count = std::int32_t(estimate);
    return std::max(count, 16);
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
    const double ratio = std::trunc(elapsedDays / spanDays * 100.0);
    const int percentage = std::isnan(ratio) ? 0 : int(std::clamp(ratio, -1.0, 100.0));
    if (percentage > lastPercentage)
        reporter(percentage);
    return percentage;
}

void RecordGeneratorBase::PostProcessRecords(Records::RecordList &records)
{
    std::sort(records.begin(), records.end(), [](const auto &a, const auto &b) {
        return a->DateTimeUtc().JulianDayNbr() < b->DateTimeUtc().JulianDayNbr();
    });
}

QFuture<Records::RecordList>
RecordGeneratorBase::RunGenerateAsync(std::int32_t capacity,
                                      std::function<void(Records::RecordList &)> action,
                                      std::stop_token cancellation, bool postProcess)
{
    using SwissEphemeris::SwissEphemerisThreadPool;
    auto records = std::make_shared<Records::RecordList>();
    std::function<void()> work
        = [self = weak_from_this().lock(), records, action = std::move(action), postProcess] {
              action(*records);
              if (postProcess)
                  PostProcessRecords(*records);
          };
    QFuture<void> item;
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
    return item.then([records] { return std::move(*records); });
}

} // namespace Qv::RecordGenerators::Base
