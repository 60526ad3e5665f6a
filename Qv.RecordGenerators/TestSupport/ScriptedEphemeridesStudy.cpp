#include "ScriptedEphemeridesStudy.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

namespace Qv::TestSupport {

using Qv::Platform::DateTime;
using Qv::RecordGenerators::Records::Record;
using Qv::RecordGenerators::Records::RecordList;
using Qv::RecordGenerators::Records::RecordType;
using Qv::RecordGenerators::Records::RecordValues;
using namespace Qv::SwissEphemeris;

namespace {

// 2024-01-01 00:00 UT.
constexpr double FirstJulianDay = 2460310.5;

} // namespace

struct ScriptedEphemeridesStudy::Held
{
    Run Script;
    std::shared_ptr<QPromise<void>> Promise;
    std::unique_ptr<std::stop_callback<std::function<void()>>> OnStop;
};

ScriptedEphemeridesStudy::ScriptedEphemeridesStudy(const QString &name)
    : EphemeridesStudy(
        name,
        std::make_shared<Qv::SwissEphemeris::Location>(
            QStringLiteral("Greenwich"), QStringLiteral("Europe/London"), 51.48, 0.0, 150.0),
        Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic, DateTime(2024, 1, 1), DateTime(2024, 1, 11))
{ }

ScriptedEphemeridesStudy::~ScriptedEphemeridesStudy()
{
    if (m_Held)
        Finish(*m_Held, true);
}

RecordList ScriptedEphemeridesStudy::MakeRecords(int count, int valuesPerRecord)
{
    RecordList records;
    records.reserve(std::size_t(count));
    const DateTime first(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        QStringList values;
        for (int c = 0; c < valuesPerRecord; ++c)
            values << QStringLiteral("v%1.%2").arg(i).arg(c);
        records.push_back(std::make_shared<const Record>(
            DateTimeUTC(FirstJulianDay + i),
            first.AddTicks(std::int64_t(i) * DateTime::TicksPerDay),
            RecordType::GeocentricEphemeris, QStringLiteral("Geocentric Ephemeris"),
            RecordValues::FromList(values)));
    }
    return records;
}

RecordList ScriptedEphemeridesStudy::RecordsOf(const Run &script)
{
    return script.Prepared.empty() ? MakeRecords(script.RecordCount, script.ValuesPerRecord)
                                   : script.Prepared;
}

QFuture<void>
ScriptedEphemeridesStudy::GenerateRecords(Qv::RecordGenerators::Base::ProgressReporter progress,
                                          std::stop_token cancellation,
                                          const Qv::Platform::Culture &)
{
    ++RunCount;
    m_Finished.reset();
    ClearRecords();
    const Run script = NextRun;
    if (progress) {
        for (int percent : script.Progress)
            progress(percent);
    }
    if (!script.Hold) {
        if (script.Error)
            return QtFuture::makeExceptionalFuture(script.Error);
        if (cancellation.stop_requested())
            return QtFuture::makeExceptionalFuture(
                std::make_exception_ptr(Qv::Platform::OperationCanceledError()));
        SetRecords(RecordsOf(script));
        return QtFuture::makeReadyFuture();
    }
    m_Held = std::make_unique<Held>();
    m_Held->Script = script;
    m_Held->Promise = std::make_shared<QPromise<void>>();
    m_Held->Promise->start();
    QFuture<void> future = m_Held->Promise->future();
    m_Held->OnStop = std::make_unique<std::stop_callback<std::function<void()>>>(
        cancellation, std::function<void()>([this] {
            if (m_Held)
                Finish(*m_Held, true);
        }));
    return future;
}

void ScriptedEphemeridesStudy::Release()
{
    if (m_Held)
        Finish(*m_Held, false);
}

void ScriptedEphemeridesStudy::Finish(Held &held, bool cancelled)
{
    // The held state goes first: finishing may run code that starts another run.
    std::unique_ptr<Held> ending = std::move(m_Held);
    const std::shared_ptr<QPromise<void>> promise = held.Promise;
    if (cancelled)
        promise->setException(std::make_exception_ptr(Qv::Platform::OperationCanceledError()));
    else if (held.Script.Error)
        promise->setException(held.Script.Error);
    else
        SetRecords(RecordsOf(held.Script));
    promise->finish();
    // The stop callback may be what called this: it is destroyed later, not under itself.
    m_Finished = std::move(ending);
}

} // namespace Qv::TestSupport
