#pragma once

#include "GeneratorStudy.h"

#include <Qv.Platform/TimeSpan.h>
#include <Qv.RecordGenerators/Factories/BaseRecordFactory.h>
#include <Qv.RecordGenerators/Records/RecordMetric.h>
#include <Qv.SwissEphemeris/IEphemeris.h>

namespace Qv::RecordGenerators::Studies {

// A study stepped by interval and unit from a start time of day, with the column descriptions
// of its records.
class RecordGeneratorStudy : public GeneratorStudy
{
public:
    // The column descriptions of Records; rebuilt from the current settings on first use when
    // records are held without them (a file keeps only the records).
    const std::vector<Records::RecordMetric> &RecordMetrics() const;
    Platform::TimeSpan StartTime() const { return m_StartTime; }
    void SetStartTime(Platform::TimeSpan value) { m_StartTime = value; }
    std::int32_t Interval() const { return m_Interval; }
    void SetInterval(std::int32_t value) { m_Interval = value; }
    SwissEphemeris::TimeUnit TimeUnit() const { return m_TimeUnit; }
    void SetTimeUnit(SwissEphemeris::TimeUnit value) { m_TimeUnit = value; }

    // The columns the record factory gives for the current settings.
    std::vector<Records::RecordMetric> BuildRecordMetricSpec() const;

    // Clears the results, then refuses before anything is queued what no run can use: an
    // interval below 1, an absent location or one without a time zone, a body the origin does
    // not offer, more steps than memory holds. Then stores the new column descriptions and
    // appends the records once the run on the ephemeris pool ends. A refused, failed or
    // cancelled run leaves Records empty. A study owned by a shared pointer is kept alive by
    // its run; any other must outlive the future.
    QFuture<void> GenerateRecords(Base::ProgressReporter progress, std::stop_token cancellation,
                                  const Platform::Culture &culture) override;

    void ValidateStoredSettings() override;

    // The first step: the date of StartDateTime at the StartTime of day.
    Platform::DateTime FirstStepDateTime() const;

    // The factory of this kind for the ephemeris's settings.
    virtual std::shared_ptr<Factories::BaseRecordFactory>
    CreateRecordFactory(const SwissEphemeris::IEphemeris &ephemeris,
                        const Platform::Culture &culture) const = 0;

protected:
    using GeneratorStudy::GeneratorStudy;

    virtual QFuture<Records::RecordList>
    RunGeneratorAsync(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                      const Platform::DateTime &start,
                      std::shared_ptr<Factories::BaseRecordFactory> factory,
                      Base::ProgressReporter progress, std::stop_token cancellation)
        = 0;

    // The ephemeris of a run; tests put their own in.
    virtual std::shared_ptr<SwissEphemeris::IEphemeris> BuildEphemeris() const;

    // A run's factory must be of the kind's own type; anything else is a programming error.
    template<typename Factory>
    static std::shared_ptr<Factory>
    RequireFactory(std::shared_ptr<Factories::BaseRecordFactory> factory)
    {
        auto typed = std::dynamic_pointer_cast<Factory>(std::move(factory));
        if (!typed)
            throw Platform::ArgumentError(
                QStringLiteral("The record factory does not fit the study."),
                QStringLiteral("factory"));
        return typed;
    }

private:
    mutable std::vector<Records::RecordMetric> m_RecordMetrics;
    Platform::TimeSpan m_StartTime{0};
    std::int32_t m_Interval = 1;
    SwissEphemeris::TimeUnit m_TimeUnit = SwissEphemeris::TimeUnit::Days;
};

} // namespace Qv::RecordGenerators::Studies
