#include <Orvane/Services/Charts/ChartSourceExtensions.h>
#include <Orvane/Services/Charts/MundaneChartRequestBuilder.h>
#include <Qv.ChartIpc/ChartIpcSerializer.h>
#include <Qv.ChartIpc/TestSupport/ChartRequestSamples.h>
#include <Qv.Platform/Exceptions.h>

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

using namespace Qv::SwissEphemeris;
using Orvane::Services::Charts::ChartSourceExtensions;
using Orvane::Services::Charts::MundaneChartRequestBuilder;
using Qv::ChartContracts::IMundaneChartSource;
using Qv::ChartContracts::MundaneChartParams;
using Qv::Platform::DateTime;

const Body SunBody(0, QStringLiteral("Sun"), QStringLiteral("Sun"), BodyType::Planet, false);
const Body MoonBody(1, QStringLiteral("Moon"), QStringLiteral("Moo"), BodyType::Planet, false);
const Body MarsBody(4, QStringLiteral("Mars"), QStringLiteral("Mar"), BodyType::Planet, true);

// The shapes the study view models offer: a selectable body and a facet of them.
struct FakeSelectableBody
{
    Qv::SwissEphemeris::Body Value;
    bool Selected = false;
    bool IsSelected() const { return Selected; }
    const Qv::SwissEphemeris::Body &Body() const { return Value; }
};

struct FakeBodyFacet
{
    std::vector<std::shared_ptr<FakeSelectableBody>> List;
    const std::vector<std::shared_ptr<FakeSelectableBody>> &Items() const { return List; }
};

FakeBodyFacet Facet(std::vector<std::pair<Body, bool>> items)
{
    FakeBodyFacet facet;
    for (const auto &[body, selected] : items)
        facet.List.push_back(
            std::make_shared<FakeSelectableBody>(FakeSelectableBody{body, selected}));
    return facet;
}

// An ephemeris study view model (one facet) or an aspect one (two facets and the angles).
class FakeStudy final : public IMundaneChartSource
{
public:
    std::shared_ptr<Qv::SwissEphemeris::Location> Place;
    Qv::SwissEphemeris::ZodiacSystem Zodiac = Qv::SwissEphemeris::ZodiacSystem::Tropical;
    Qv::SwissEphemeris::CoordinateOrigin Origin = Qv::SwissEphemeris::CoordinateOrigin::Geocentric;
    Qv::SwissEphemeris::ReferencePlane Plane = Qv::SwissEphemeris::ReferencePlane::Ecliptic;
    std::vector<FakeBodyFacet> Facets;
    std::optional<std::vector<double>> Aspects;

    std::shared_ptr<Qv::SwissEphemeris::Location> Location() const { return Place; }
    Qv::SwissEphemeris::ZodiacSystem ZodiacSystem() const { return Zodiac; }
    Qv::SwissEphemeris::CoordinateOrigin CoordinateOrigin() const { return Origin; }
    Qv::SwissEphemeris::ReferencePlane ReferencePlane() const { return Plane; }

    MundaneChartParams GetChartParams(const DateTime &localDateTime) const override
    {
        return ChartSourceExtensions::ToMundaneChartParams(*this, localDateTime);
    }
    std::vector<Qv::SwissEphemeris::Body> GetChartBodies() const override
    {
        if (Facets.size() == 1)
            return ChartSourceExtensions::SelectedChartBodies(Facets[0]);
        return ChartSourceExtensions::SelectedChartBodies(Facets.at(0), Facets.at(1));
    }
    std::vector<double> GetChartAspectAngles() const override
    {
        return Aspects ? *Aspects : IMundaneChartSource::GetChartAspectAngles();
    }
};

std::shared_ptr<Location> ZonedPlace(const char *zone)
{
    return std::make_shared<Location>(QStringLiteral("Somewhere"), QString::fromLatin1(zone), 40.7,
                                      -74.0, 33.0);
}

TEST(MundaneChartRequestBuilder, PutsTheMomentOnTheWallClockOfTheStudysZone)
{
    FakeStudy study;
    study.Place = ZonedPlace("America/New_York");
    study.Facets = {Facet({{SunBody, true}})};
    const DateTimeUTC moment(2024, 3, 10, 12, 0, 0);
    const auto envelope = MundaneChartRequestBuilder::TryBuild(study, study.Place, moment);
    ASSERT_TRUE(envelope.has_value());
    const auto &params = envelope->Mundane()->Params();
    // Summer time began that morning: UT - 4 h.
    EXPECT_EQ(params.LocalDateTime(), DateTime(2024, 3, 10, 8, 0));
    EXPECT_EQ(params.DateTimeUtc(), moment);
    EXPECT_EQ(params.Location(), study.Place);
}

TEST(MundaneChartRequestBuilder, GivesNothingWhenTheMomentHasNoWallClock)
{
    FakeStudy study;
    study.Facets = {Facet({})};
    struct Case
    {
        const char *Name;
        std::shared_ptr<Location> Place;
        DateTimeUTC Moment;
    };
    const std::vector<Case> cases = {
        {"no location", nullptr, DateTimeUTC(2024, 3, 10, 12, 0, 0)},
        {"an unknown zone", ZonedPlace("Mars/Olympus_Mons"), DateTimeUTC(2024, 3, 10, 12, 0, 0)},
        {"no zone", ZonedPlace(""), DateTimeUTC(2024, 3, 10, 12, 0, 0)},
        {"before year 1 there", ZonedPlace("America/New_York"), DateTimeUTC(1, 1, 1, 1, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        study.Place = c.Place;
        std::optional<Qv::ChartIpc::ChartRequestEnvelope> envelope;
        EXPECT_NO_THROW(envelope = MundaneChartRequestBuilder::TryBuild(study, c.Place, c.Moment));
        EXPECT_FALSE(envelope.has_value());
    }
}

TEST(MundaneChartRequestBuilder, AnAspectStudySendsEachSelectedBodyOnceAndItsAngles)
{
    FakeStudy study;
    study.Place = std::make_shared<Location>(QStringLiteral("Greenwich"),
                                             QStringLiteral("Europe/London"), 51.4769, 0.0, 154.0);
    study.Facets = {Facet({{SunBody, true}, {MoonBody, true}, {MarsBody, false}}),
                    Facet({{SunBody, false}, {MoonBody, true}, {MarsBody, true}})};
    study.Aspects = std::vector<double>{0, 60, 90};
    const auto envelope = MundaneChartRequestBuilder::TryBuild(study, study.Place,
                                                               DateTimeUTC(2024, 3, 5, 13, 30, 0));
    ASSERT_TRUE(envelope.has_value());
    std::vector<int> numbers;
    for (const Body &body : *envelope->Mundane()->Bodies())
        numbers.push_back(body.Nbr());
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(*envelope->Mundane()->AspectAngles(), (std::vector<double>{0, 60, 90}));
}

TEST(MundaneChartRequestBuilder, AnEphemerisStudySendsEmptyListsAndNoParallelChoice)
{
    FakeStudy study;
    study.Place = ZonedPlace("Europe/London");
    study.Zodiac = ZodiacSystem::Sidereal;
    study.Origin = CoordinateOrigin::Topocentric;
    study.Plane = ReferencePlane::Equatorial;
    study.Facets = {Facet({{SunBody, false}, {MoonBody, false}})};
    const auto envelope = MundaneChartRequestBuilder::TryBuild(study, study.Place,
                                                               DateTimeUTC(2024, 3, 5, 13, 30, 0));
    ASSERT_TRUE(envelope.has_value());
    EXPECT_EQ(envelope->SchemaVersion(), 1);
    EXPECT_EQ(envelope->RequestType(), QStringLiteral("OpenMundaneChart"));
    EXPECT_EQ(envelope->Transit(), nullptr);
    const auto &request = *envelope->Mundane();
    ASSERT_NE(request.Bodies(), nullptr);
    EXPECT_TRUE(request.Bodies()->empty());
    ASSERT_NE(request.AspectAngles(), nullptr);
    EXPECT_TRUE(request.AspectAngles()->empty());
    EXPECT_FALSE(request.ParallelAspectDisplay().has_value());
    EXPECT_EQ(request.Params().ZodiacSystem(), ZodiacSystem::Sidereal);
    EXPECT_EQ(request.Params().CoordinateOrigin(), CoordinateOrigin::Topocentric);
    EXPECT_EQ(request.Params().ReferencePlane(), ReferencePlane::Equatorial);
}

TEST(MundaneChartRequestBuilder, TheWorkedExampleFromAStudy)
{
    FakeStudy study;
    study.Place = std::make_shared<Location>(QStringLiteral("Greenwich"),
                                             QStringLiteral("Europe/London"), 51.4769, 0.0, 154.0);
    study.Facets
        = {Facet({{SunBody, true}, {MoonBody, false}}), Facet({{MarsBody, true}, {SunBody, true}})};
    study.Aspects = std::vector<double>{0, 90, 180};
    const auto envelope = MundaneChartRequestBuilder::TryBuild(study, study.Place,
                                                               DateTimeUTC(2024, 3, 5, 13, 30, 0));
    ASSERT_TRUE(envelope.has_value());
    EXPECT_EQ(Qv::ChartIpc::ChartIpcSerializer::Serialize(*envelope).toStdString(),
              Qv::TestSupport::WorkedExampleChartRequest);
}

TEST(MundaneChartRequestBuilder, FailuresOfTheSourceReachTheCaller)
{
    FakeStudy study;
    study.Place = ZonedPlace("Europe/London");
    study.Facets = {};
    EXPECT_THROW(MundaneChartRequestBuilder::TryBuild(study, study.Place,
                                                      DateTimeUTC(2024, 3, 5, 13, 30, 0)),
                 std::out_of_range);
}

} // namespace
