// A run split into blocks on several workers gives, byte for byte, what a run on one worker
// gives: the CSV export of the table kinds and the raw series of the graphic kinds, for every
// origin, frame and time unit, across daylight-saving changes and the starts of the data files'
// blocks of years, and with every body the origin offers (the solar-disk test, stations, the
// barycentre, the angles, the memoised anchor).

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.RecordGenerators/Export/RecordsExporterService.h>
#include <Qv.RecordGenerators/TestSupport/BlockPolicyScope.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/EphemerisBodiesFactory.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.TestSupport/TestFolder.h>

#include <gmock/gmock.h>

#include <atomic>
#include <cstring>

using namespace Orvane::Models;
using namespace Qv::RecordGenerators;
using Qv::Platform::Culture;
using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::BodyMetric;
using Qv::SwissEphemeris::BodyPosition;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::IEphemeris;
using Qv::SwissEphemeris::ILocation;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::TimeUnit;
using Qv::SwissEphemeris::ZodiacSystem;
using Qv::TestSupport::Await;
using Qv::TestSupport::BlockPolicyScope;

namespace {

// The real ephemeris, counting the instances made for the blocks of a run.
class CountingEphemeris final : public IEphemeris
{
public:
    // The counter is shared with the caller and with every instance made from this one, so a
    // single number covers the whole run.
    CountingEphemeris(std::shared_ptr<IEphemeris> inner, std::shared_ptr<std::atomic<int>> made)
        : m_Inner(std::move(inner))
        , m_Made(std::move(made))
    { }

    // The return types are written in full because the methods carry the names of the enums.
    Qv::SwissEphemeris::ZodiacSystem ZodiacSystem() const override
    {
        return m_Inner->ZodiacSystem();
    }
    Qv::SwissEphemeris::CoordinateOrigin CoordinateOrigin() const override
    {
        return m_Inner->CoordinateOrigin();
    }
    Qv::SwissEphemeris::ReferencePlane ReferencePlane() const override
    {
        return m_Inner->ReferencePlane();
    }
    std::shared_ptr<const Qv::SwissEphemeris::EphemerisBodies> EphemerisBodies() const override
    {
        return m_Inner->EphemerisBodies();
    }
    // Results pass through untouched, so counting cannot alter the bytes the tests compare.
    BodyPosition GetBodyPos(std::int32_t body, double t, const ILocation &location) override
    {
        return m_Inner->GetBodyPos(body, t, location);
    }
    double GetBodyMetric(std::int32_t body, BodyMetric metric, double t,
                         const ILocation &location) override
    {
        return m_Inner->GetBodyMetric(body, metric, t, location);
    }
    void SetTopocentricLocation(const ILocation &location) override
    {
        m_Inner->SetTopocentricLocation(location);
    }
    double GetTrueObliquity(double t) override { return m_Inner->GetTrueObliquity(t); }
    double GetAyanamsa(double t) override { return m_Inner->GetAyanamsa(t); }
    // The new instance is wrapped again with the same counter, so an instance made from an
    // instance is counted too. The count is atomic because instances may be made on different
    // workers, and it can be raised in a const method because only the pointer is const here.
    std::shared_ptr<IEphemeris> NewInstance() const override
    {
        ++*m_Made;
        return std::make_shared<CountingEphemeris>(m_Inner->NewInstance(), m_Made);
    }

private:
    std::shared_ptr<IEphemeris> m_Inner;
    std::shared_ptr<std::atomic<int>> m_Made;
};

// A study kind whose runs count the ephemeris instances of their blocks.
template<typename Study>
class Counted final : public Study
{
public:
    using Study::Study;

    // Set at the field because the inherited constructors know nothing of it. Each study has its
    // own counter, so the two runs of a case do not add up.
    std::shared_ptr<std::atomic<int>> BlockEphemerides = std::make_shared<std::atomic<int>>(0);

protected:
    // The qualified call reaches the real study's own ephemeris. That first one is not counted;
    // only later NewInstance calls are.
    std::shared_ptr<IEphemeris> BuildEphemeris() const override
    {
        return std::make_shared<CountingEphemeris>(Study::BuildEphemeris(), BlockEphemerides);
    }
};

// Table and Aspects are compared through their CSV exports, Graph and AspectGraph through their
// raw series.
enum class Kind { Table, Aspects, Graph, AspectGraph };

// One run setting. The field order matters, since the cases are written as plain lists of values.
struct Case
{
    // Shown as the trace of a failure, so it should tell the cases apart.
    const char *Name;
    Kind StudyKind;
    CoordinateOrigin Origin;
    ZodiacSystem Zodiac;
    ReferencePlane Plane;
    DateTime Start;
    DateTime End;
    // The time of day at which the steps begin; zero means midnight.
    TimeSpan StartTime;
    // Counted in Unit: 45 with Seconds is a step of 45 seconds.
    int Interval;
    TimeUnit Unit;
    // A time-zone identifier such as Europe/London. It decides whether a range crosses a
    // daylight-saving change.
    const char *Zone;
};

// The coordinates are the same for all cases; only the zone varies, so a place need not lie in its
// zone.
std::shared_ptr<Location> PlaceIn(const char *zone)
{
    return std::make_shared<Location>(QStringLiteral("Place"), QString::fromLatin1(zone), 40.71,
                                      -74.01, 33.0);
}

// Every body the origin offers; for aspects the first dozen against all of them.
template<typename Study>
void ChooseBodies(Study &study)
{
    // The offer depends on the origin, so the study must have its origin before this is called.
    // offered also has to stay in scope while all refers into it.
    const auto offered
        = Qv::SwissEphemeris::EphemerisBodiesFactory::Build(study.CoordinateOrigin());
    const std::vector<Body> &all = offered->Bodies();
    // Chosen at compile time because the aspect kinds have SetInnerBodies and SetOuterBodies where
    // the others have SetBodies. The graphic aspect study takes this branch too, as it derives
    // from AspectEphemeridesStudy.
    if constexpr (std::is_base_of_v<AspectEphemeridesStudy, Study>) {
        // Needs an origin that offers at least twelve bodies.
        study.SetInnerBodies(std::vector<Body>(all.begin(), all.begin() + 12));
        study.SetOuterBodies(all);
    } else {
        study.SetBodies(all);
    }
}

// Builds a fresh study for each run, so no records, series or counts pass from one run to the
// other.
template<typename Study>
std::shared_ptr<Counted<Study>> Make(const Case &c)
{
    auto study = std::make_shared<Counted<Study>>(QStringLiteral("Study"), PlaceIn(c.Zone),
                                                  c.Zodiac, c.Origin, c.Plane, c.Start, c.End);
    study->SetStartTime(c.StartTime);
    study->SetInterval(c.Interval);
    study->SetTimeUnit(c.Unit);
    // Comes after construction, which sets the origin that the choice of bodies depends on.
    ChooseBodies(*study);
    return study;
}

// Writes the records to path and reads the bytes back. Await lets the export finish before the
// file is opened.
QByteArray ExportedCsv(const Studies::RecordGeneratorStudy &study, const QString &path)
{
    Export::RecordsExporterService exporter(Culture::Invariant());
    Await(
        exporter.ExportToCsv(path, study.RecordMetrics(), study.Records(), study.ReferencePlane()));
    return Qv::TestSupport::ReadFileBytes(path).value_or("<missing>");
}

// Stricter than comparing the numbers: 0.0 and -0.0 differ here, while a NaN matches a NaN with
// the same bits.
bool SameBytes(const std::vector<double> &a, const std::vector<double> &b)
{
    // Sizes are compared first, so memcmp stays within both arrays. Empty vectors skip it, because
    // their data() may be null.
    return a.size() == b.size()
           && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Runs the case on one worker and split; the study of each run.
template<typename Study>
std::pair<std::shared_ptr<Counted<Study>>, std::shared_ptr<Counted<Study>>> RunBoth(const Case &c)
{
    auto whole = Make<Study>(c);
    {
        // The run is awaited inside the braces, so it finishes while this policy holds, and the
        // policy ends before the next run begins.
        BlockPolicyScope oneWorker(BlockPolicyScope::OneWorker());
        Await(whole->GenerateRecords(nullptr, {}, Culture::Invariant()));
    }
    auto split = Make<Study>(c);
    {
        BlockPolicyScope smallBlocks(BlockPolicyScope::SmallBlocks());
        Await(split->GenerateRecords(nullptr, {}, Culture::Invariant()));
    }
    // These are EXPECT checks because the function returns a value, and the fatal ASSERT macros
    // work only in functions returning void. A run on one worker uses the study's own ephemeris
    // and makes no further instance.
    EXPECT_EQ(*whole->BlockEphemerides, 0);
    // At least three instances must have been made; otherwise the comparison would set two unsplit
    // runs against each other.
    EXPECT_GT(*split->BlockEphemerides, 2) << "the run was split";
    return {whole, split};
}

template<typename Study>
void ExpectSameCsv(const Case &c)
{
    const auto [whole, split] = RunBoth<Study>(c);
    // Keeps the test from passing on a nearly empty table. The shortest range here, five days of
    // hourly steps, still gives well over a hundred rows.
    ASSERT_GT(whole->Records().size(), 20u);
    EXPECT_EQ(split->Records().size(), whole->Records().size());
    // The folder has to outlive both exports, which are written and read back inside it.
    Qv::TestSupport::TestFolder folder;
    const QByteArray expected = ExportedCsv(*whole, folder.Path(QStringLiteral("whole.csv")));
    const QByteArray actual = ExportedCsv(*split, folder.Path(QStringLiteral("split.csv")));
    // Compared as a plain condition, so a failure prints one short message and not two whole
    // files.
    EXPECT_TRUE(actual == expected) << "the CSV exports differ";
}

void ExpectSameSeries(const Case &c)
{
    const auto [whole, split] = RunBoth<GraphicEphemeridesStudy>(c);
    // Both pointers are used below, so a run that stored no series ends this case here.
    ASSERT_TRUE(whole->Series() && split->Series());
    ASSERT_GT(whole->Series()->SampleCount(), 20);
    EXPECT_TRUE(SameBytes(split->Series()->JulianDays(), whole->Series()->JulianDays()));
    // Fatal on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(split->Series()->BodySeries().size(), whole->Series()->BodySeries().size());
    QStringList differing;
    for (std::size_t b = 0; b < whole->Series()->BodySeries().size(); ++b) {
        const EphemerisBodySeries &expected = whole->Series()->BodySeries()[b];
        const EphemerisBodySeries &actual = split->Series()->BodySeries()[b];
        // Body numbers are compared position by position, so a split run that returned the right
        // series in another order would fail as well.
        if (actual.BodyNbr() != expected.BodyNbr()
            || !SameBytes(actual.Longitudes(), expected.Longitudes())
            || !SameBytes(actual.Latitudes(), expected.Latitudes())
            || !SameBytes(actual.Distances(), expected.Distances())
            || !SameBytes(actual.Speeds(), expected.Speeds()))
            differing << QString::number(expected.BodyNbr());
    }
    // The loop collects every differing body before failing, so one run shows whether the fault
    // lies with one body or with all.
    EXPECT_TRUE(differing.isEmpty()) << "bodies " << differing.join(u", ").toStdString();
}

void ExpectSameAspectSeries(const Case &c)
{
    const auto [whole, split] = RunBoth<GraphicAspectEphemeridesStudy>(c);
    ASSERT_TRUE(whole->Series() && split->Series());
    ASSERT_GT(whole->Series()->SampleCount(), 20);
    EXPECT_TRUE(SameBytes(split->Series()->JulianDays(), whole->Series()->JulianDays()));
    ASSERT_EQ(split->Series()->PairSeries().size(), whole->Series()->PairSeries().size());
    // Without at least one pair the loop would compare nothing and the test would pass.
    ASSERT_FALSE(whole->Series()->PairSeries().empty());
    QStringList differing;
    for (std::size_t p = 0; p < whole->Series()->PairSeries().size(); ++p) {
        const AspectPairSeries &expected = whole->Series()->PairSeries()[p];
        const AspectPairSeries &actual = split->Series()->PairSeries()[p];
        // Only cycle angles are compared; separations are folded from them and would add nothing.
        if (actual.InnerBodyNbr() != expected.InnerBodyNbr()
            || actual.OuterBodyNbr() != expected.OuterBodyNbr()
            || !SameBytes(actual.CycleAngles(), expected.CycleAngles()))
            differing << QStringLiteral("%1/%2")
                             .arg(expected.InnerBodyNbr())
                             .arg(expected.OuterBodyNbr());
    }
    EXPECT_TRUE(differing.isEmpty()) << "pairs " << differing.join(u", ").toStdString();
}

} // namespace

// An ASSERT that fails in a helper returns from that helper only, so the remaining cases still
// run.
TEST(SplitRun, GivesByteForByteWhatOneWorkerGives)
{
    using enum CoordinateOrigin;
    using enum ZodiacSystem;
    using enum ReferencePlane;
    const TimeSpan none{};
    // 06:30, so that some cases do not start their steps at midnight.
    const TimeSpan morning = std::chrono::hours(6) + std::chrono::minutes(30);
    // Ranges are chosen for their edges: 8 to 13 March 2024 holds the New York change of 10 March,
    // and month steps from 31 January meet shorter months. The day in steps of 5 minutes gives 24
    // x 60 / 5 = 288 samples.
    const Case cases[] = {
        {"table, daily over two years of New York", Kind::Table, Geocentric, Tropical, Ecliptic,
         DateTime(2023, 1, 1), DateTime(2025, 1, 1), morning, 3, TimeUnit::Days,
         "America/New_York"},
        {"table, hourly across the spring change", Kind::Table, Topocentric, Sidereal, Equatorial,
         DateTime(2024, 3, 8), DateTime(2024, 3, 13), none, 1, TimeUnit::Hours, "America/New_York"},
        {"table, month ends", Kind::Table, Heliocentric, Tropical, Equatorial,
         DateTime(1900, 1, 31), DateTime(1930, 1, 1), none, 1, TimeUnit::Months, "UTC"},
        {"table, seconds across the autumn change", Kind::Table, Geocentric, Sidereal, Ecliptic,
         DateTime(2023, 10, 29), DateTime(2023, 10, 29, 3, 0, 0), none, 45, TimeUnit::Seconds,
         "Europe/London"},
        {"aspects, minutes", Kind::Aspects, Geocentric, Sidereal, Equatorial, DateTime(1999, 8, 11),
         DateTime(1999, 8, 12), none, 5, TimeUnit::Minutes, "Europe/Paris"},
        {"aspects, centuries of years", Kind::Aspects, Topocentric, Tropical, Ecliptic,
         DateTime(1650, 6, 1), DateTime(2100, 6, 1), morning, 1, TimeUnit::Years,
         "America/New_York"},
        {"aspects, heliocentric days", Kind::Aspects, Heliocentric, Sidereal, Ecliptic,
         DateTime(2000, 1, 1), DateTime(2004, 1, 1), none, 7, TimeUnit::Days, "UTC"},
        {"graph, hours across the spring change", Kind::Graph, Geocentric, Tropical, Equatorial,
         DateTime(2024, 3, 1), DateTime(2024, 3, 20), none, 2, TimeUnit::Hours, "America/New_York"},
        {"graph, heliocentric months", Kind::Graph, Heliocentric, Sidereal, Ecliptic,
         DateTime(1790, 1, 31), DateTime(1850, 1, 1), none, 1, TimeUnit::Months, "UTC"},
        {"graph, days across the start of the data files of 2400", Kind::Graph, Geocentric,
         Tropical, Ecliptic, DateTime(2390, 1, 1), DateTime(2420, 1, 1), none, 10, TimeUnit::Days,
         "UTC"},
        {"aspect graph, topocentric days", Kind::AspectGraph, Topocentric, Sidereal, Equatorial,
         DateTime(2010, 1, 1), DateTime(2012, 1, 1), morning, 2, TimeUnit::Days,
         "Australia/Sydney"},
        {"aspect graph, geocentric minutes", Kind::AspectGraph, Geocentric, Tropical, Ecliptic,
         DateTime(2024, 4, 8), DateTime(2024, 4, 9), none, 10, TimeUnit::Minutes, "UTC"},
    };
    for (const Case &c : cases) {
        // Adds the case name to failures reported inside the helpers, which do not print it
        // themselves.
        SCOPED_TRACE(c.Name);
        switch (c.StudyKind) {
        case Kind::Table:
            ExpectSameCsv<Qv::RecordGenerators::Studies::EphemeridesStudy>(c);
            break;
        case Kind::Aspects:
            ExpectSameCsv<AspectEphemeridesStudy>(c);
            break;
        case Kind::Graph:
            ExpectSameSeries(c);
            break;
        case Kind::AspectGraph:
            ExpectSameAspectSeries(c);
            break;
        }
    }
}
