#include <Qv.AppServices.SwissEph/ReferenceData/LocationsDataService.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>

#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.Platform/TimeZones/TimeZoneLookup.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FakeClock.h>
#include <Qv.TestSupport/FixedTimeZoneLookup.h>
#include <Qv.TestSupport/QtPrinters.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

using namespace Qv::AppServices::SwissEph::ReferenceData;
using Qv::Infrastructure::AppDataService;
using Qv::Platform::ListChange;
using Qv::SwissEphemeris::Location;
using Qv::TestSupport::CapturingLogger;
using Qv::TestSupport::FakeClock;
using Qv::TestSupport::FaultInjectingFileOperations;
using Qv::TestSupport::FixedTimeZoneLookup;
using Qv::TestSupport::TaskProbe;
using Op = FaultInjectingFileOperations::Operation;
using LocationPtr = std::shared_ptr<Location>;
using LocationList = std::vector<LocationPtr>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A value in a case table: "Name" or "Name@latitude"; the other members are fixed, so that two
// texts are the same value exactly when they are equal.
LocationPtr Value(const QString &text)
{
    const QStringList parts = text.split(u'@');
    const double latitude = parts.size() > 1 ? parts[1].toDouble() : 10.0;
    return std::make_shared<Location>(parts[0], QStringLiteral("Test/Zone"), latitude, 20.0, 30.0);
}

LocationList Values(const QStringList &texts)
{
    LocationList list;
    for (const QString &text : texts)
        list.push_back(Value(text));
    return list;
}

QStringList Texts(const LocationList &list)
{
    QStringList texts;
    for (const auto &location : list) {
        texts << (location->Latitude() == 10.0
                      ? location->Name()
                      : location->Name() + u'@' + QString::number(location->Latitude()));
    }
    return texts;
}

QByteArray Bytes(const LocationList &list)
{
    return LocationsSerializationContext::ListContract().Serialize(list);
}

// One shared data folder in a scratch folder, with a fault seam and a fake clock.
class LocationsStore
{
public:
    LocationsStore() { QDir().mkpath(SharedFolder()); }

    QString SharedFolder() const { return m_Root.filePath(QStringLiteral("ZuZiva")); }
    QString File() const { return SharedFolder() + QStringLiteral("/Locations.json"); }

    std::unique_ptr<LocationsDataService>
    NewService(std::shared_ptr<const Qv::Platform::ITimeZoneLookup> lookup = {})
    {
        return std::make_unique<LocationsDataService>(m_Folders, lookup ? lookup : m_Lookup,
                                                      m_Log.Logger, m_Files, m_Clock);
    }

    void Put(const QByteArray &bytes) const { Qv::TestSupport::WriteFileBytes(File(), bytes); }
    void Put(const QStringList &texts) const { Put(Bytes(Values(texts))); }
    QByteArray Stored() const
    {
        return Qv::TestSupport::ReadFileBytes(File()).value_or(QByteArray("<missing>"));
    }
    QStringList StoredTexts() const
    {
        return Texts(LocationsSerializationContext::ListContract().Read(
            Qv::Platform::Json::Parse(Stored())));
    }

    void Load(LocationsDataService &service)
    {
        Qv::TestSupport::RunUntilDone(service.LoadAsync(), m_Clock.get());
    }
    LocationList Save(LocationsDataService &service, LocationList list)
    {
        return Qv::TestSupport::RunUntilDone(service.SaveAsync(std::move(list)), m_Clock.get());
    }

    QTemporaryDir m_Root;
    AppDataService m_Folders{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), m_Root.path()};
    std::shared_ptr<FixedTimeZoneLookup> m_Lookup = std::make_shared<FixedTimeZoneLookup>();
    CapturingLogger m_Log{QStringLiteral("Qv.AppServices.SwissEph.ReferenceData."
                                         "LocationsDataService")};
    std::shared_ptr<FaultInjectingFileOperations> m_Files
        = std::make_shared<FaultInjectingFileOperations>();
    std::shared_ptr<FakeClock> m_Clock = std::make_shared<FakeClock>();
};

class LocationsDataServiceFixture : public ::testing::Test, public LocationsStore
{ };

QStringList ItemTexts(LocationsDataService &service)
{
    return Texts(service.Items().Items());
}

} // namespace

TEST(LocationsSerializationContext, WritesCompactMembersInDeclaredOrder)
{
    const LocationList list{
        std::make_shared<Location>(QStringLiteral("New York, NY"),
                                   QStringLiteral("America/New_York"), 40.71278, -74.00597, 33.0),
        std::make_shared<Location>(QString(), QStringLiteral(""), 0.1, 1e-05, -0.5),
    };
    EXPECT_EQ(Bytes(list),
              "[{\"Name\":\"New York, NY\",\"TimeZoneId\":\"America/New_York\","
              "\"Latitude\":40.71278,\"Longitude\":-74.00597,\"Height\":33},"
              "{\"Name\":null,\"TimeZoneId\":\"\",\"Latitude\":0.1,\"Longitude\":1E-05,"
              "\"Height\":-0.5}]");
}

TEST(LocationsSerializationContext, ReadsMembersByExactNameWithDefaults)
{
    struct Case
    {
        const char *json;
        // Name and TimeZoneId as written back ("null" for no text), then the three numbers.
        const char *name;
        const char *zone;
        double latitude, longitude, height;
    };
    const Case cases[] = {
        {R"({"Height":3,"Longitude":2,"Latitude":1,"TimeZoneId":"Z","Name":"N"})", "\"N\"", "\"Z\"",
         1, 2, 3},
        {R"({})", "null", "null", 0, 0, 0},
        {R"({"Name":null,"TimeZoneId":""})", "null", "\"\"", 0, 0, 0},
        {R"({"name":"n","LATITUDE":5,"Extra":{"Deep":[1]},"Latitude":-1.5})", "null", "null", -1.5,
         0, 0},
    };
    const auto contract = LocationsSerializationContext::ListContract();
    const auto text = [](const QString &s) {
        return s.isNull() ? QByteArray("null") : Qv::Platform::Json::QuoteString(s);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const LocationList list
            = contract.Read(Qv::Platform::Json::Parse(std::string("[null,") + c.json + "]"));
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0], nullptr);
        const Location &location = *list[1];
        EXPECT_EQ(text(location.Name()), c.name);
        EXPECT_EQ(text(location.TimeZoneId()), c.zone);
        EXPECT_EQ(location.Latitude(), c.latitude);
        EXPECT_EQ(location.Longitude(), c.longitude);
        EXPECT_EQ(location.Height(), c.height);
    }
}

TEST(LocationsSerializationContext, RefusesMembersOfTheWrongKind)
{
    const auto contract = LocationsSerializationContext::ListContract();
    for (const char *json :
         {R"({"Name":"N"})", R"([{"Latitude":"1"}])", R"([{"Name":5}])", R"([[]])", R"([3])"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(contract.Read(Qv::Platform::Json::Parse(std::string_view(json))),
                     Qv::Platform::JsonError);
    }
}

TEST_F(LocationsDataServiceFixture, SaveMergesTheChangesOthersMadeSinceTheLoad)
{
    struct Case
    {
        const char *name;
        QStringList loaded;
        // What the file holds when the save begins; nothing when it was deleted.
        std::optional<QStringList> outside;
        QStringList local;
        QStringList expected;
    };
    const Case cases[] = {
        {"file unchanged: the given list as it stands",
         {"B", "A"},
         {{"B", "A"}},
         {"C", "B", "A"},
         {"C", "B", "A"}},
        {"file deleted: the given list without a merge",
         {"A", "B"},
         std::nullopt,
         {"B", "Z"},
         {"B", "Z"}},
        {"added elsewhere: kept, result sorted",
         {"A", "B"},
         {{"A", "B", "X"}},
         {"B", "C", "A"},
         {"A", "B", "C", "X"}},
        {"deleted elsewhere, unchanged here: dropped", {"A", "Y"}, {{"A"}}, {"Y", "A"}, {"A"}},
        {"deleted on both sides: stays deleted", {"A", "Y"}, {{"A"}}, {"A"}, {"A"}},
        {"same value added on both sides: once", {"A"}, {{"A", "Z"}}, {"Z", "A"}, {"Z", "A"}},
        {"renamed differently on both sides: both names",
         {"Y", "A"},
         {{"A", "Y2"}},
         {"Y3", "A"},
         {"A", "Y2", "Y3"}},
        {"changed elsewhere, unchanged here: the change",
         {"A", "B"},
         {{"A", "B@5"}},
         {"A", "B"},
         {"A", "B@5"}},
        {"held twice here, once there and before: twice",
         {"A", "D"},
         {{"A", "D", "E"}},
         {"D", "A", "D"},
         {"A", "D", "D", "E"}},
        {"copies added on both sides: the larger count",
         {"A"},
         {{"A", "A", "A"}},
         {"A", "A"},
         {"A", "A", "A"}},
        {"copies removed on both sides: the smaller count",
         {"A", "A", "A", "B"},
         {{"A", "B"}},
         {"A", "A", "B"},
         {"A", "B"}},
        {"equal names keep their order: local first",
         {"A"},
         {{"A", "N@2"}},
         {"N@1", "A"},
         {"A", "N@1", "N@2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LocationsStore store;
        store.Put(c.loaded);
        auto service = store.NewService();
        store.Load(*service);
        ASSERT_EQ(ItemTexts(*service), c.loaded);

        if (c.outside)
            store.Put(*c.outside);
        else
            QFile::remove(store.File());
        const LocationList written = store.Save(*service, Values(c.local));

        EXPECT_EQ(Texts(written), c.expected);
        EXPECT_EQ(ItemTexts(*service), c.expected);
        EXPECT_EQ(store.StoredTexts(), c.expected);
    }
}

TEST_F(LocationsDataServiceFixture, SavedItemsAreTheGivenObjectsAndTheFileIsCompact)
{
    Put(QStringList{"A"});
    auto service = NewService();
    Load(*service);
    const LocationList local = Values({"B", "A"});

    const LocationList written = Save(*service, local);

    EXPECT_EQ(written, local);
    EXPECT_EQ(service->Items().Items(), local);
    EXPECT_EQ(Stored(), Bytes(local));
    EXPECT_EQ(service->FilePath(), File());
}

TEST_F(LocationsDataServiceFixture, LoadFillsItemsInFileOrderWithOneResetAndOneInsertPerItem)
{
    Put("[{\"Name\":\"B\",\"TimeZoneId\":\"Z\"},null,{\"Name\":\"A\",\"TimeZoneId\":\"Z\"}]");
    auto service = NewService();
    service->Items().Add(Value("stale"));
    std::vector<ListChange> changes;
    QObject::connect(&service->Items(), &Qv::Platform::ObservableListBase::Changed,
                     &service->Items(),
                     [&](const ListChange &change) { changes.push_back(change); });

    Load(*service);

    ASSERT_EQ(service->Items().Count(), 2);
    EXPECT_EQ(service->Items()[0]->Name(), "B");
    EXPECT_EQ(service->Items()[1]->Name(), "A");
    EXPECT_THAT(changes, ElementsAre(ListChange{ListChange::Reset, -1, 0, -1},
                                     ListChange{ListChange::Insert, 0, 1, -1},
                                     ListChange{ListChange::Insert, 1, 1, -1}));
}

TEST_F(LocationsDataServiceFixture, OnlyTheFirstLoadReadsTheFileEvenWhenItFailed)
{
    Put(QStringList{"A"});
    auto service = NewService();
    Load(*service);
    Put(QStringList{"B"});
    Load(*service);
    EXPECT_THAT(ItemTexts(*service), ElementsAre("A"));
    EXPECT_EQ(m_Files->CountOf(Op::OpenForReading), 1);

    // An error the store passes on reaches the caller once; the load is not tried again.
    auto failing = NewService();
    m_Files->SetFault([](const FaultInjectingFileOperations::Call &call) {
        return call.Op == Op::OpenForReading ? std::make_exception_ptr(
                   Qv::Platform::InvalidOperationError(QStringLiteral("boom")))
                                             : nullptr;
    });
    EXPECT_THROW(Load(*failing), Qv::Platform::InvalidOperationError);
    Load(*failing);
    EXPECT_EQ(m_Files->CountOf(Op::OpenForReading), 2);
    EXPECT_THAT(ItemTexts(*failing), IsEmpty());
}

TEST_F(LocationsDataServiceFixture, MissingTimeZoneIdIsLookedUpOnLoadAndWrittenOnSave)
{
    Put("[{\"Name\":\"Paris\",\"Latitude\":48.8566,\"Longitude\":2.3522},"
        "{\"Name\":\"New York\",\"TimeZoneId\":null,\"Latitude\":40.71278,"
        "\"Longitude\":-74.00597,\"Height\":33},"
        "{\"Name\":\"Kept\",\"TimeZoneId\":\"Asia/Tokyo\",\"Latitude\":0,\"Longitude\":0},"
        "{\"Name\":\"Empty\",\"TimeZoneId\":\"\",\"Latitude\":-33.8688,\"Longitude\":151.2093}]");
    auto service = NewService(std::make_shared<Qv::Platform::TimeZoneLookup>());
    Load(*service);

    QStringList zones;
    for (const auto &location : service->Items())
        zones << location->TimeZoneId();
    EXPECT_THAT(zones,
                ElementsAre("Europe/Paris", "America/New_York", "Asia/Tokyo", "Australia/Sydney"));

    // The file, read again for the merge, is upgraded the same way, so it still counts as
    // unchanged: the list is written as given, each with its zone, and a new place gets one too.
    LocationList local(service->Items().begin(), service->Items().end());
    std::reverse(local.begin(), local.end());
    local.push_back(
        std::make_shared<Location>(QStringLiteral("Oslo"), QString(), 59.9139, 10.7522, 75.0));
    Save(*service, local);
    EXPECT_EQ(Stored(),
              "[{\"Name\":\"Empty\",\"TimeZoneId\":\"Australia/Sydney\",\"Latitude\":-33.8688,"
              "\"Longitude\":151.2093,\"Height\":0},"
              "{\"Name\":\"Kept\",\"TimeZoneId\":\"Asia/Tokyo\",\"Latitude\":0,\"Longitude\":0,"
              "\"Height\":0},"
              "{\"Name\":\"New York\",\"TimeZoneId\":\"America/New_York\",\"Latitude\":40.71278,"
              "\"Longitude\":-74.00597,\"Height\":33},"
              "{\"Name\":\"Paris\",\"TimeZoneId\":\"Europe/Paris\",\"Latitude\":48.8566,"
              "\"Longitude\":2.3522,\"Height\":0},"
              "{\"Name\":\"Oslo\",\"TimeZoneId\":\"Europe/Oslo\",\"Latitude\":59.9139,"
              "\"Longitude\":10.7522,\"Height\":75}]");
}

TEST_F(LocationsDataServiceFixture, WithoutARealAnswerAMissingZoneStaysMissingAndIsLoggedOnce)
{
    // A lookup without its data must not make a nautical stand-in permanent.
    Put("[{\"Name\":\"New York\",\"TimeZoneId\":null,\"Latitude\":40.71278,"
        "\"Longitude\":-74.00597},"
        "{\"Name\":\"Oslo\",\"TimeZoneId\":\"\",\"Latitude\":59.9139,\"Longitude\":10.7522},"
        "{\"Name\":\"Kept\",\"TimeZoneId\":\"Asia/Tokyo\",\"Latitude\":0,\"Longitude\":0}]");
    auto unanswered = NewService(std::make_shared<FixedTimeZoneLookup>(std::nullopt));
    Load(*unanswered);
    QStringList zones;
    for (const auto &location : unanswered->Items())
        zones << location->TimeZoneId();
    EXPECT_THAT(zones, ElementsAre("", "", "Asia/Tokyo"));
    Save(*unanswered, LocationList(unanswered->Items().begin(), unanswered->Items().end()));
    EXPECT_FALSE(Stored().contains("Etc/")) << Stored().toStdString();
    EXPECT_EQ(m_Log.Sink->Messages().filter(QStringLiteral("no time zone")).size(), 1)
        << m_Log.Sink->Messages().join(u'\n').toStdString();

    // Once the lookup can answer, the next load fills the ids in.
    auto answered = NewService(std::make_shared<FixedTimeZoneLookup>(QStringLiteral("Real/Zone")));
    Load(*answered);
    zones.clear();
    for (const auto &location : answered->Items())
        zones << location->TimeZoneId();
    EXPECT_THAT(zones, ElementsAre("Real/Zone", "Real/Zone", "Asia/Tokyo"));
}

TEST_F(LocationsDataServiceFixture, FailedSaveChangesNothingAndReleasesTheGate)
{
    const auto failOn = [](Op op, std::exception_ptr error) {
        return [op, error](const FaultInjectingFileOperations::Call &call) {
            return call.Op == op && call.Path.endsWith(QStringLiteral(".json")) ? error : nullptr;
        };
    };
    struct Case
    {
        const char *name;
        FaultInjectingFileOperations::Fault fault;
    };
    const Case cases[] = {
        {"second read",
         failOn(Op::OpenForReading, std::make_exception_ptr(Qv::Platform::InvalidOperationError(
                                        QStringLiteral("read"))))},
        {"write",
         failOn(Op::ReplaceFile, FaultInjectingFileOperations::AccessDenied(QStringLiteral("x")))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LocationsStore store;
        store.Put(QStringList{"A", "B"});
        const QByteArray before = store.Stored();
        auto service = store.NewService();
        store.Load(*service);

        store.m_Files->SetFault(c.fault);
        EXPECT_THROW(store.Save(*service, Values({"A", "B", "C"})), Qv::Platform::Exception);
        EXPECT_EQ(store.Stored(), before);
        EXPECT_THAT(ItemTexts(*service), ElementsAre("A", "B"));

        // Had the failed save moved the baseline to A, B, C, this save would count C as
        // deleted elsewhere and drop it.
        store.m_Files->SetFault({});
        EXPECT_THAT(Texts(store.Save(*service, Values({"A", "C"}))), ElementsAre("A", "C"));
        EXPECT_EQ(store.StoredTexts(), QStringList({"A", "C"}));
    }
}

TEST_F(LocationsDataServiceFixture, UnusableFileIsBackedUpBeforeTheListReplacesIt)
{
    Put("[{\"Name\":");
    auto service = NewService();
    Load(*service);
    EXPECT_THAT(ItemTexts(*service), IsEmpty());

    // While the backup cannot be made, the file is kept and the save refused.
    m_Files->SetFault([this](const FaultInjectingFileOperations::Call &call) {
        return call.Op == Op::CreateForWriting && call.Path.startsWith(File() + ".bak")
                   ? FaultInjectingFileOperations::AccessDenied(call.Path)
                   : nullptr;
    });
    try {
        Save(*service, Values({"A"}));
        ADD_FAILURE() << "the save was not refused";
    } catch (const Qv::Platform::IOError &error) {
        EXPECT_TRUE(error.Message().startsWith(
            u'\'' + File()
            + QStringLiteral("' was not overwritten, because it could not first be backed up to '")
            + File() + QStringLiteral(".bak': ")));
    }
    EXPECT_EQ(Stored(), "[{\"Name\":");
    EXPECT_THAT(ItemTexts(*service), IsEmpty());

    m_Files->SetFault({});
    EXPECT_THAT(Texts(Save(*service, Values({"A"}))), ElementsAre("A"));
    QFile backup(File() + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), "[{\"Name\":");
    EXPECT_EQ(StoredTexts(), QStringList({"A"}));
}

// The shared folder is shared with other programs: a file of millions of empty objects (each a
// location with every member missing) would take far more memory than a file of its size can
// need. It is unusable, as a malformed one is: one warning, and kept as ".bak" by the next save.
// What the program itself writes, however many locations, loads.
TEST_F(LocationsDataServiceFixture, AFileThatAsksForFarMoreThanItsSizeIsUnusable)
{
    const QByteArray crafted = "[" + QByteArray("{},").repeated(2'000'000) + "{}]";
    Put(crafted);
    auto service = NewService();
    Load(*service);
    EXPECT_THAT(ItemTexts(*service), IsEmpty());
    EXPECT_EQ(
        m_Log.Sink->Messages(),
        QStringList{
            QStringLiteral("JSON file '%1' is malformed; treating it as absent").arg(File())});
    EXPECT_THAT(Texts(Save(*service, Values({"A"}))), ElementsAre("A"));
    EXPECT_EQ(Qv::TestSupport::ReadFileBytes(File() + QStringLiteral(".bak")), crafted);

    QStringList many;
    for (int i = 0; i < 100'000; ++i)
        many << QStringLiteral("L%1").arg(i);
    Put(many);
    auto reader = NewService();
    Load(*reader);
    EXPECT_EQ(reader->Items().Count(), 100'000);
}

TEST_F(LocationsDataServiceFixture, NullItemIsRefusedBeforeAnythingIsWritten)
{
    Put(QStringList{"A"});
    auto service = NewService();
    Load(*service);
    EXPECT_THROW(Save(*service, {Value("B"), nullptr}), Qv::Platform::ArgumentNullError);
    EXPECT_EQ(StoredTexts(), QStringList({"A"}));
    EXPECT_THAT(Texts(Save(*service, Values({"B"}))), ElementsAre("B"));
}

TEST_F(LocationsDataServiceFixture, TwoServicesOverOneFileKeepEachOthersChanges)
{
    Put(QStringList{"A", "B"});
    auto first = NewService();
    auto second = NewService();
    Load(*first);
    Load(*second);

    Save(*first, Values({"A", "B", "C"}));
    // The second deletes B; the first's C is kept, B stays deleted.
    EXPECT_THAT(Texts(Save(*second, Values({"A"}))), ElementsAre("A", "C"));
    // The first adds D and still holds B, which the second deleted.
    EXPECT_THAT(Texts(Save(*first, Values({"A", "B", "C", "D"}))), ElementsAre("A", "C", "D"));
    EXPECT_EQ(StoredTexts(), QStringList({"A", "C", "D"}));
    EXPECT_THAT(ItemTexts(*first), ElementsAre("A", "C", "D"));
    EXPECT_THAT(ItemTexts(*second), ElementsAre("A", "C"));
}

TEST_F(LocationsDataServiceFixture, SavesStartedTogetherRunOneAfterTheOther)
{
    Put(QStringList{"A"});
    auto service = NewService();
    Load(*service);

    TaskProbe<LocationList> first(service->SaveAsync(Values({"B", "A"})));
    TaskProbe<LocationList> second(service->SaveAsync(Values({"C"})));
    first.Wait(m_Clock.get());
    second.Wait(m_Clock.get());

    EXPECT_THAT(Texts(first.Result()), ElementsAre("B", "A"));
    EXPECT_THAT(Texts(second.Result()), ElementsAre("C"));
    EXPECT_EQ(StoredTexts(), QStringList({"C"}));
    EXPECT_THAT(ItemTexts(*service), ElementsAre("C"));
}

TEST_F(LocationsDataServiceFixture, NegativeZeroDoesNotMakeTheFileLookChangedElsewhere)
{
    Put(QStringList{"B", "A"});
    auto service = NewService();
    Load(*service);
    const auto local = [] {
        return LocationList{Value("B"), std::make_shared<Location>(QStringLiteral("A"),
                                                                   QStringLiteral("Test/Zone"),
                                                                   -0.0, 20.0, -0.0)};
    };
    Save(*service, local());
    // Unchanged on disk since the last save, so the list is written as given, not re-sorted.
    EXPECT_THAT(Texts(Save(*service, local())), ElementsAre("B", "A@0"));
}
