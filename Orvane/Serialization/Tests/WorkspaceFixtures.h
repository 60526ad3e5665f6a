#pragma once

#include "SerializationTestSupport.h"

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Orvane.Core/WorkspaceDocument.h>
#include <Orvane/Serialization/LegacyWorkspaceDto.h>
#include <Orvane/Serialization/OrvaneJsonSerializerContext.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <QFile>

#include <gtest/gtest.h>

namespace Orvane::JsonConverters::Testing {

// The folder of the golden files, and a golden file's bytes. With ORVANE_UPDATE_GOLDEN set the
// expected bytes are written to the folder instead, for a developer to review.
inline QString GoldenPath(const QString &name)
{
    return QStringLiteral(ORVANE_GOLDEN_DIR "/") + name;
}

inline void ExpectGolden(const QString &name, const QByteArray &actual)
{
    if (qEnvironmentVariableIsSet("ORVANE_UPDATE_GOLDEN")) {
        QFile file(GoldenPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual);
        return;
    }
    QFile file(GoldenPath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(actual, file.readAll()) << name.toStdString();
}

inline QByteArray GoldenBytes(const QString &name)
{
    QFile file(GoldenPath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

inline std::shared_ptr<Qv::SwissEphemeris::Location> NewYork()
{
    return std::make_shared<Qv::SwissEphemeris::Location>(QStringLiteral("New York, NY"),
                                                          QStringLiteral("America/New_York"),
                                                          40.71278, -74.00597, 33.0);
}

inline std::shared_ptr<Orvane::Models::DefaultSettingsModel> NewYorkDefaults()
{
    return std::make_shared<Orvane::Models::DefaultSettingsModel>(
        NewYork(), Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic, Qv::Platform::DateTime(2000, 1, 1),
        Qv::Platform::DateTime(2030, 1, 1));
}

inline Orvane::Models::WorkspaceDocument EmptyWorkspace()
{
    Orvane::Models::WorkspaceDocument document;
    document.Workspace()->SetName(QStringLiteral("My Plan"));
    document.SetDefaultSettings(NewYorkDefaults());
    return document;
}

inline Qv::RecordGenerators::Records::RecordPtr
MakeRecord(int day, Qv::RecordGenerators::Records::RecordType type, const QString &typeName,
           const QStringList &values)
{
    return std::make_shared<Qv::RecordGenerators::Records::Record>(
        Qv::SwissEphemeris::DateTimeUTC(2024, 3, 5 + day, 12, 30, 5.25),
        Qv::Platform::DateTime(2024, 3, 5 + day, 13, 30, 5, 250), type, typeName,
        Qv::RecordGenerators::Records::RecordValues::FromList(values));
}

inline std::shared_ptr<Qv::Library::DataGridLayout> MakeLayout(const QStringList &columns)
{
    auto layout = std::make_shared<Qv::Library::DataGridLayout>();
    int index = 0;
    for (const QString &column : columns) {
        layout->ColumnLayouts()->Add(
            std::make_shared<Qv::Library::ColumnLayout>(column, index, index != 1));
        ++index;
    }
    return layout;
}

// One study of each kind, run and arranged: records, series, grid layouts and axis-range
// overrides, with texts that need escaping.
inline Orvane::Models::WorkspaceDocument FourKinds()
{
    using namespace Qv::SwissEphemeris;
    using Orvane::Models::AxisRange;
    using Qv::Platform::DateTime;
    using Qv::RecordGenerators::Records::RecordType;
    enum : int { Sun = 0, Moon = 1, Mercury = 2, Mars = 4, Jupiter = 5, MeanNode = 10 };

    auto zurich = std::make_shared<Location>(QStringLiteral("Z\u00fcrich & Gen\u00e8ve"),
                                             QStringLiteral("Europe/Zurich"), 47.37, 8.54, 1339.0);

    auto ephemeris = std::make_shared<Qv::RecordGenerators::Studies::EphemeridesStudy>(
        QStringLiteral("Sun \"and\" Moon"), zurich, ZodiacSystem::Sidereal,
        CoordinateOrigin::Topocentric, ReferencePlane::Equatorial, DateTime(2024, 3, 5),
        DateTime(2024, 3, 7, 6, 30, 0));
    ephemeris->SetId(QUuid::fromString(u"11111111-2222-4333-8444-555555555555"));
    ephemeris->SetBodies({B(Sun), B(Moon), B(MeanNode)});
    ephemeris->SetMetrics({EphemerisMetric::Longitude, EphemerisMetric::Speed});
    ephemeris->SetStartTime(Qv::Platform::TimeSpan(6 * Qv::Platform::DateTime::TicksPerHour));
    ephemeris->SetInterval(12);
    ephemeris->SetTimeUnit(TimeUnit::Hours);
    ephemeris->SetRecords(
        {MakeRecord(0, RecordType::TopocentricEphemeris, QStringLiteral("Topocentric Ephemeris"),
                    {QStringLiteral("14\u00b052'07\" Pis"), QStringLiteral("0\u00b059'48\"")}),
         MakeRecord(1, RecordType::TopocentricEphemeris, QStringLiteral("Topocentric Ephemeris"),
                    {QStringLiteral("15\u00b051'55\" Pis"), QStringLiteral("0\u00b059'49\"")})});

    auto aspects = std::make_shared<Orvane::Models::AspectEphemeridesStudy>(
        QStringLiteral("Mars to Jupiter <tabs>\t+ `ticks`"), NewYork(), ZodiacSystem::Tropical,
        CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, DateTime(1999, 12, 31),
        DateTime(2000, 1, 2));
    aspects->SetId(QUuid::fromString(u"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"));
    aspects->SetInnerBodies({B(Mars)});
    aspects->SetOuterBodies({B(Jupiter), B(Sun)});
    aspects->SetAspects({0, 90, 120.5, 1e-05});
    aspects->SetBodyMetrics({EphemerisMetric::Latitude});
    aspects->SetAspectMetrics({AspectMetric::CycleAngle, AspectMetric::Separation});
    aspects->SetRecords({MakeRecord(
        0, RecordType::GeocentricAspectEphemeris, QStringLiteral("Geocentric Aspect Ephemeris"),
        {QStringLiteral("-1\u00b002'"), QString(), QStringLiteral("353.25")})});

    auto graphic = std::make_shared<Orvane::Models::GraphicEphemeridesStudy>(
        QStringLiteral("Graph"), zurich, ZodiacSystem::Tropical, CoordinateOrigin::Heliocentric,
        ReferencePlane::Ecliptic, DateTime(2000, 1, 1), DateTime(2000, 1, 4));
    graphic->SetId(QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e"));
    graphic->SetBodies({B(Mercury), B(Mars)});
    graphic->SetMetrics({EphemerisMetric::Longitude, EphemerisMetric::Distance});
    graphic->SetSeries(std::make_shared<Qv::RecordGenerators::EphemerisSeriesSet>(
        std::vector<double>{2451544.5, 2451545.5, 2451546.5},
        std::vector<Qv::RecordGenerators::EphemerisBodySeries>{
            {Mercury,
             {271.5, 273.125, 274.75},
             {-2.5, -2.25, -2},
             {0.46, 0.4625, 0.465},
             {1.5, 1.625, 1.75}},
            {Mars, {359.5, 0.25, 1}, {0, 0.01, 0.02}, {1.4, 1.41, 1.42}, {0.5, 0.5, 0.5}}}));
    graphic->SetAxisRangeOverrides({{EphemerisMetric::Longitude, AxisRange(0, 360)},
                                    {EphemerisMetric::Speed, AxisRange(-2, 2)}});

    auto graphicAspects = std::make_shared<Orvane::Models::GraphicAspectEphemeridesStudy>(
        QString(), nullptr, ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
        ReferencePlane::Ecliptic, DateTime(2000, 1, 1, 0, 0, 0, 0, Qv::Platform::DateTimeKind::Utc),
        DateTime(2000, 1, 4));
    graphicAspects->SetId(QUuid::fromString(u"01234567-89ab-4cde-8f01-23456789abcd"));
    graphicAspects->SetInnerBodies({B(Sun)});
    graphicAspects->SetOuterBodies({B(Moon)});
    graphicAspects->SetAspects({0, 180});
    graphicAspects->SetAspectMetrics({AspectMetric::Phase});
    graphicAspects->SetSeries(std::make_shared<Qv::RecordGenerators::AspectSeriesSet>(
        std::vector<double>{2451544.5, 2451545.5, 2451546.5},
        std::vector<Qv::RecordGenerators::AspectPairSeries>{{Sun, Moon, {10, 190, 359.5}}}));
    graphicAspects->SetAxisRangeOverrides({{AspectMetric::CycleAngle, AxisRange(0, 360)}});

    Orvane::Models::WorkspaceDocument document;
    document.Workspace()->SetName(QStringLiteral("Four Kinds"));
    document.SetDefaultSettings(NewYorkDefaults());
    document.SetStudies(
        Orvane::Models::WorkspaceDocument::StudyList{ephemeris, aspects, graphic, graphicAspects});
    Qv::AppShell::Models::StudyLayoutMap layouts;
    layouts.Set(ephemeris->Id(),
                MakeLayout({QStringLiteral("DateTime"), QStringLiteral("Sun.Longitude"),
                            QStringLiteral("Moon.Speed")}));
    layouts.Set(aspects->Id(), MakeLayout({QStringLiteral("Mars-Jupiter.CycleAngle")}));
    document.SetStudyLayouts(std::move(layouts));
    return document;
}

// The same workspace in the legacy form: the view models' shape, each with its own layout.
inline QByteArray LegacyFormOf(const Orvane::Models::WorkspaceDocument &document)
{
    Qv::Platform::Json::JsonWriter writer(StudyTypePolymorphism::WorkspaceSerializerOptions());
    writer.BeginObject();
    writer.Name("StudyViewModels");
    writer.BeginArray();
    for (const auto &study : *document.Studies()) {
        auto generator
            = std::static_pointer_cast<Qv::RecordGenerators::Studies::GeneratorStudy>(study);
        StudyTypePolymorphism::WriteStudyViewModel(
            writer, {generator, document.StudyLayouts()->Find(study->Id())});
    }
    writer.EndArray();
    writer.Name("Workspace");
    writer.BeginObject();
    writer.Name("Name");
    writer.String(document.Workspace()->Name());
    writer.EndObject();
    writer.Name("DefaultSettingsModel");
    writer.Write(
        Qv::Platform::Json::Parse(OrvaneJsonSerializerContext::DefaultSettingsModel().Serialize(
            *document.DefaultSettings())));
    writer.EndObject();
    return writer.Bytes();
}

} // namespace Orvane::JsonConverters::Testing
