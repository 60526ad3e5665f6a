#pragma once

#include "ProgressReporter.h"

#include <Qv.Platform/DateTime.h>
#include <Qv.RecordGenerators/Records/Record.h>
#include <Qv.SwissEphemeris/Body.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/IEphemeris.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/TimeUnit.h>

#include <QFuture>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace Qv::RecordGenerators::Base {

// Holds what every generator of a run needs: the ephemeris, a copy of the study's location and
// the range in Universal Time. One generator serves one run.
class RecordGeneratorBase : public std::enable_shared_from_this<RecordGeneratorBase>
{
public:
    // Lists are never pre-sized beyond this many entries; they grow past it when a run needs it.
    static constexpr std::int32_t MaxPresizedCount = 1 << 20;

    virtual ~RecordGeneratorBase() = default;
    RecordGeneratorBase(const RecordGeneratorBase &) = delete;
    RecordGeneratorBase &operator=(const RecordGeneratorBase &) = delete;

    // The location of a run: refuses an absent one, or one without a time zone, with
    // ArgumentNullError.
    static const SwissEphemeris::Location &
    RequireLocation(const SwissEphemeris::Location *location);

    SwissEphemeris::IEphemeris &Ephemeris() const { return *m_Ephemeris; }
    const SwissEphemeris::Location &Location() const { return m_Location; }
    const SwissEphemeris::DateTimeUTC &Start() const { return m_Start; }
    const SwissEphemeris::DateTimeUTC &End() const { return m_End; }

    // The expected number of steps, 10 % over, at least 16; only for sizing lists.
    std::int32_t EstimateRecordCount(std::int32_t interval, SwissEphemeris::TimeUnit unit) const;
    // The expected number of steps over the range, unbounded; an unknown unit counts one a day.
    double EstimateStepCount(std::int32_t interval, SwissEphemeris::TimeUnit unit) const;

    // Fails with ArgumentError at the first body the ephemeris's body set does not offer: its
    // positions would be meaningless (or another quantity altogether).
    void RequireOffered(const std::vector<SwissEphemeris::Body> &bodies) const;
    // Fails with ArgumentOutOfRangeError when steps × bytesPerStep exceed MemoryLimit(): a run
    // keeps all it computes until it ends.
    static void RequireMemoryFor(double steps, double bytesPerStep);
    // Half the machine's physical memory, unless a test set a limit.
    static std::uint64_t MemoryLimit();
    static void SetMemoryLimitForTesting(std::optional<std::uint64_t> bytes);
    // The memory one record of this many values keeps, with its share of the record list.
    static double RecordBytes(std::size_t valueCount);
    // The count to reserve for an estimate: capped at MaxPresizedCount, never negative.
    static std::size_t PresizedCount(std::int32_t estimate);

    // Tells the reporter a percentage of elapsed over span only when it rose; returns it.
    static int UpdateProgress(double elapsedDays, double spanDays, int lastPercentage,
                              const ProgressReporter &reporter);
    // Sorts by the Julian day of the moment, ascending (a list already in order is left as it
    // is).
    static void PostProcessRecords(Records::RecordList &records);

protected:
    // Start and end are wall-clock times in the location's zone. A start before the supported
    // range is raised to its first moment; the end is kept. A missing ephemeris or location,
    // or a location without a time zone, is refused with ArgumentNullError.
    RecordGeneratorBase(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                        const SwissEphemeris::Location *location, const Platform::DateTime &start,
                        const Platform::DateTime &end);
    // The location and range of another run, computed with another ephemeris: one block of that
    // run on another worker.
    RecordGeneratorBase(const RecordGeneratorBase &run,
                        std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris);

    // The action of a run: fills the list, watching the token, which stops when the caller's
    // cancellation does or when the ephemeris pool shuts down.
    using GenerateAction = std::function<void(Records::RecordList &, std::stop_token)>;

    // Runs the action as one work item on the ephemeris pool over a list reserved for the
    // capacity, sorts the list afterwards when asked, and gives the list. A generator owned by a
    // shared pointer is kept alive by the work item; any other must outlive the future.
    QFuture<Records::RecordList> RunGenerateAsync(std::int32_t capacity, GenerateAction action,
                                                  std::stop_token cancellation, bool postProcess);

private:
    std::shared_ptr<SwissEphemeris::IEphemeris> m_Ephemeris;
    SwissEphemeris::Location m_Location;
    SwissEphemeris::DateTimeUTC m_Start;
    SwissEphemeris::DateTimeUTC m_End;
};

} // namespace Qv::RecordGenerators::Base
