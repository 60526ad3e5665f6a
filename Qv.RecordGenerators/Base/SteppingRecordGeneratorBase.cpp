#include "SteppingRecordGeneratorBase.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTCExtensions.h>

namespace Qv::RecordGenerators::Base {

using SwissEphemeris::CoordinateOrigin;
using SwissEphemeris::DateTimeUTC;
using SwissEphemeris::TimeUnit;

void SteppingRecordGeneratorBase::RequireValidInterval(std::int32_t interval)
{
    if (interval < 1)
        throw Platform::ArgumentOutOfRangeError(
            QStringLiteral("The time step must be at least 1; the study's interval is %1.")
                .arg(interval),
            QStringLiteral("interval"));
}

void SteppingRecordGeneratorBase::RequireRunnable(std::int32_t interval, TimeUnit unit) const
{
    RequireValidInterval(interval);
    RequireOffered(RequestedBodies());
    RequireMemoryFor(EstimateStepCount(interval, unit), BytesPerStep());
}

DateTimeUTC SteppingRecordGeneratorBase::StepAt(const DateTimeUTC &normalizedStart,
                                                std::int64_t offset, TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Seconds:
        return normalizedStart.AddSeconds(offset);
    case TimeUnit::Minutes:
        return normalizedStart.AddTime(offset, normalizedStart.Seconds());
    case TimeUnit::Hours:
        return normalizedStart.AddTime(offset * 60, normalizedStart.Seconds());
    case TimeUnit::Days:
        return normalizedStart.AddDays(offset);
    case TimeUnit::Months:
        return normalizedStart.AddMonths(offset);
    case TimeUnit::Years:
        return normalizedStart.AddYears(offset);
    }
    throw Platform::ArgumentOutOfRangeError(QStringLiteral("Unsupported time unit: ")
                                                + QString::number(std::int32_t(unit)),
                                            QStringLiteral("timeUnit"));
}

QFuture<Records::RecordList>
SteppingRecordGeneratorBase::GenerateAsync(std::int32_t interval, TimeUnit unit,
                                           ProgressReporter progress, std::stop_token cancellation)
{
    try {
        RequireRunnable(interval, unit);
    } catch (...) {
        return QtFuture::makeExceptionalFuture<Records::RecordList>(std::current_exception());
    }
    return RunGenerateAsync(
        EstimateRecordCount(interval, unit),
        [this, interval, unit, progress = std::move(progress)](Records::RecordList &records,
                                                               std::stop_token stop) {
            GenerateRecords(interval, unit, records, progress, std::move(stop));
        },
        cancellation, true);
}

void SteppingRecordGeneratorBase::GenerateRecords(std::int32_t interval, TimeUnit unit,
                                                  Records::RecordList &records,
                                                  const ProgressReporter &progress,
                                                  std::stop_token cancellation)
{
    RequireValidInterval(interval);
    RequireOffered(RequestedBodies());
    ConfigureGenerationThread();
    const DateTimeUTC start
        = SwissEphemeris::DateTimeUTCExtensions::NormalizeToTimeUnit(Start(), unit);
    OnGenerationStarting();
    const double startDay = start.JulianDayNbr();
    const double endDay = End().JulianDayNbr();
    const double span = endDay - startDay;
    int last = 0;
    // 64-bit offsets: k × interval in seconds passes 2^31 after about 68 years.
    for (std::int64_t k = 0;; ++k) {
        const DateTimeUTC step = StepAt(start, k * std::int64_t(interval), unit);
        if (!(step.JulianDayNbr() < endDay))
            break;
        ProcessStep(step, records);
        if (cancellation.stop_requested()) {
            records.clear();
            throw Platform::OperationCanceledError();
        }
        last = UpdateProgress(step.JulianDayNbr() - startDay, span, last, progress);
    }
}

void SteppingRecordGeneratorBase::ConfigureGenerationThread()
{
    if (Ephemeris().CoordinateOrigin() == CoordinateOrigin::Topocentric)
        Ephemeris().SetTopocentricLocation(Location());
}

void SteppingRecordGeneratorBase::RequireHeliocentricOrigin() const
{
    if (Ephemeris().CoordinateOrigin() != CoordinateOrigin::Heliocentric)
        throw Platform::InvalidOperationError(QStringLiteral(
            "Heliocentric record generation requires an ephemeris constructed with "
            "CoordinateOrigin.Heliocentric; the coordinate origin cannot be changed after "
            "construction."));
}

} // namespace Qv::RecordGenerators::Base
