#include "RecordGeneratorStudy.h"

#include <Qv.RecordGenerators/Base/SteppingRecordGeneratorBase.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>

namespace Qv::RecordGenerators::Studies {

const std::vector<Records::RecordMetric> &RecordGeneratorStudy::RecordMetrics() const
{
    if (m_RecordMetrics.empty() && !m_Records.empty())
        m_RecordMetrics = BuildRecordMetricSpec();
    return m_RecordMetrics;
}

std::vector<Records::RecordMetric> RecordGeneratorStudy::BuildRecordMetricSpec() const
{
    const auto ephemeris = BuildEphemeris();
    // Headers hold no numbers, so any culture gives the same columns.
    return CreateRecordFactory(*ephemeris, Platform::Culture::Invariant())->RecordMetrics();
}

std::shared_ptr<SwissEphemeris::IEphemeris> RecordGeneratorStudy::BuildEphemeris() const
{
    return SwissEphemeris::EphemerisFactory::Build(ZodiacSystem(), CoordinateOrigin(),
                                                   ReferencePlane());
}

void RecordGeneratorStudy::ValidateStoredSettings()
{
    GeneratorStudy::ValidateStoredSettings();
    RequireDefined(m_TimeUnit, QStringLiteral("TimeUnit"));
}

Platform::DateTime RecordGeneratorStudy::FirstStepDateTime() const
{
    return StartDateTime().Date().AddTicks(m_StartTime.count());
}

QFuture<void> RecordGeneratorStudy::GenerateRecords(Base::ProgressReporter progress,
                                                    std::stop_token cancellation,
                                                    const Platform::Culture &culture)
{
    QFuture<Records::RecordList> run;
    try {
        // The results belong to this run even when it is refused.
        m_Records.clear();
        m_RecordMetrics.clear();
        Base::SteppingRecordGeneratorBase::RequireValidInterval(m_Interval);
        Base::RecordGeneratorBase::RequireLocation(Location().get());
        const Platform::DateTime start = FirstStepDateTime();
        auto ephemeris = BuildEphemeris();
        auto factory = CreateRecordFactory(*ephemeris, culture);
        const auto &metrics = factory->RecordMetrics();
        m_RecordMetrics.insert(m_RecordMetrics.end(), metrics.begin(), metrics.end());
        run = RunGeneratorAsync(std::move(ephemeris), start, std::move(factory),
                                std::move(progress), std::move(cancellation));
    } catch (...) {
        return QtFuture::makeExceptionalFuture(std::current_exception());
    }
    // Runs only on success; a failure or cancellation passes on to the returned future. (Taking
    // the result out of a QFuture argument instead crashes Qt 6.4's continuation chain.)
    return run.then([this, self = weak_from_this().lock()](Records::RecordList records) {
        if (m_Records.empty())
            m_Records = std::move(records);
        else
            m_Records.insert(m_Records.end(), records.begin(), records.end());
    });
}

} // namespace Qv::RecordGenerators::Studies
