#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.Dialogs.SwissEph/ViewModels/LocationsEditorViewModel.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QCoro/QCoroSignal>

#include <QDate>
#include <QSignalSpy>
#include <QWidget>

#include <gmock/gmock.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>

using namespace Qv::Dialogs::SwissEph::ViewModels;
using namespace Qv::TestSupport;
using Qv::DialogServices::MessageDialogResponse;
using Qv::SwissEphemeris::Location;
using LocationPtr = std::shared_ptr<Location>;

namespace {

// Zones by hemisphere, so that a move is visible in the id; without its data (Answers false) it
// finds none and offers the nautical stand-in.
class HemisphereLookup final : public Qv::Platform::ITimeZoneLookup
{
public:
    std::optional<QString> FindTimeZoneId(double latitude, double longitude) const noexcept override
    {
        if (!Answers)
            return std::nullopt;
        return QStringLiteral("Zone/%1%2")
            .arg(latitude < 0 ? 'S' : 'N')
            .arg(longitude < 0 ? 'W' : 'E');
    }
    QString TimeZoneIdAt(double latitude, double longitude) const noexcept override
    {
        return FindTimeZoneId(latitude, longitude).value_or(QStringLiteral("Etc/GMT+5"));
    }

    bool Answers = true;
};

LocationPtr Place(const QString &name, double latitude = 10, double longitude = 20)
{
    return std::make_shared<Location>(name, QStringLiteral("Zone/Stored"), latitude, longitude, 5);
}

// The shared list: a save merges what another writer did meanwhile, keeping our item objects.
class FakeLocations final :
    public Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService
{
public:
    Qv::Platform::ObservableList<LocationPtr> &Items() override { return m_Items; }
    QCoro::Task<void> LoadAsync() override { co_return; }
    QCoro::Task<std::vector<LocationPtr>> SaveAsync(std::vector<LocationPtr> items) override
    {
        Saved.push_back(items);
        if (Hold) {
            ++Waiting;
            co_await qCoro(&Release, &QObject::objectNameChanged);
            --Waiting;
        }
        if (Fail)
            throw Qv::Platform::UnauthorizedAccessError(
                QStringLiteral("Access to the path '/shared/Locations.json' is denied."));
        std::vector<LocationPtr> written;
        for (const LocationPtr &item : items) {
            if (!DeletedElsewhere.contains(item->Name()))
                written.push_back(item);
        }
        for (const LocationPtr &item : AddedElsewhere)
            written.push_back(item);
        co_return written;
    }

    std::vector<std::vector<LocationPtr>> Saved;
    QStringList DeletedElsewhere;
    std::vector<LocationPtr> AddedElsewhere;
    bool Fail = false;
    bool Hold = false;
    int Waiting = 0;
    QObject Release;

private:
    Qv::Platform::ObservableList<LocationPtr> m_Items;
};

class FakeExchange final :
    public Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsExchangeService
{
public:
    QCoro::Task<Qv::AppServices::SwissEph::ReferenceData::CsvReadResult<LocationPtr>>
    ReadCsvAsync(QString path) const override
    {
        Read << path;
        if (FailRead)
            throw Qv::Platform::FormatError(
                QStringLiteral("Line 2 has 3 fields; 4 were expected."));
        co_return {Import, LeftOut};
    }
    QCoro::Task<void> WriteCsvAsync(QString path, std::vector<LocationPtr> locations) const override
    {
        for (const LocationPtr &location : locations)
            Written << path + ": " + location->Name();
        co_return;
    }
    std::vector<LocationPtr> Import;
    Qv::AppServices::SwissEph::ReferenceData::CsvLeftOutRows LeftOut;
    bool FailRead = false;
    mutable QStringList Read;
    mutable QStringList Written;
};

class FakePickers final : public Qv::Platform::IStorageProvider
{
public:
    QCoro::Task<std::optional<QUrl>>
    SaveFilePickerAsync(Qv::Platform::FilePickerSaveOptions options) override
    {
        Asked << options.Title + "|" + options.SuggestedFileName + "|" + options.DefaultExtension;
        co_return Path ? std::optional<QUrl>(QUrl::fromLocalFile(*Path)) : std::nullopt;
    }
    QCoro::Task<QList<QUrl>>
    OpenFilePickerAsync(Qv::Platform::FilePickerOpenOptions options) override
    {
        QStringList types;
        for (const auto &type : options.FileTypeFilter)
            types << type.Name + " " + type.Patterns.join(',');
        Asked << options.Title + "|" + types.join('|');
        co_return Path ? QList<QUrl>{QUrl::fromLocalFile(*Path)} : QList<QUrl>{};
    }
    std::optional<QString> Path = QStringLiteral("/data/places.csv");
    QStringList Asked;
};

struct Fixture
{
    explicit Fixture(const QStringList &names = {"Athens", "Berlin", "Cairo"})
    {
        for (const QString &name : names)
            Data->Items().Add(Place(name));
        Editor = std::make_unique<LocationsEditorViewModel>(&Owner, Pickers, Dialogs, Data,
                                                            Exchange, Reporter, Lookup);
    }

    ObservableGeoItem *Row(int index) const { return Editor->Locations().At(index); }
    QStringList Names() const
    {
        QStringList names;
        for (ObservableGeoItem *row : Editor->Locations())
            names << row->Name();
        return names;
    }
    QStringList SavedNames(std::size_t save = 0) const
    {
        QStringList names;
        for (const LocationPtr &item : Data->Saved.at(save))
            names << item->Name();
        return names;
    }
    QVariant Selection(std::initializer_list<int> rows) const
    {
        QList<QObject *> objects;
        for (int row : rows)
            objects << Row(row);
        return QVariant::fromValue(objects);
    }
    bool Close()
    {
        QSignalSpy closing(Editor.get(), &LocationsEditorViewModel::CloseRequested);
        RunUntilDone(Editor->CloseWindowCmd()->ExecuteAsync());
        return closing.count() == 1;
    }

    QWidget Owner;
    std::shared_ptr<HemisphereLookup> Lookup = std::make_shared<HemisphereLookup>();
    std::shared_ptr<FakeLocations> Data = std::make_shared<FakeLocations>();
    std::shared_ptr<FakeExchange> Exchange = std::make_shared<FakeExchange>();
    std::shared_ptr<FakePickers> Pickers = std::make_shared<FakePickers>();
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    CapturingLogger Log;
    std::shared_ptr<Qv::DialogServices::OperationFailureReporter> Reporter
        = Qv::DialogServices::OperationFailureReporter::CreateFrom(Dialogs, Log.Logger);
    std::unique_ptr<LocationsEditorViewModel> Editor;
};

} // namespace

TEST(LocationsEditorViewModel, StartsCleanOnCopiesAndClosesWithoutAQuestion)
{
    Fixture f;
    EXPECT_EQ(f.Names(), (QStringList{"Athens", "Berlin", "Cairo"}));
    EXPECT_FALSE(f.Editor->IsDirty());
    EXPECT_FALSE(f.Editor->SaveItemsCmd()->CanExecute());
    f.Row(0)->SetName(QStringLiteral("Athina"));
    EXPECT_EQ(f.Data->Items().At(0)->Name(), QStringLiteral("Athens")) << "rows are copies";
    f.Row(0)->SetName(QStringLiteral("Athens"));

    Fixture untouched;
    EXPECT_TRUE(untouched.Close());
    EXPECT_TRUE(untouched.Dialogs->Shown.empty());
    EXPECT_TRUE(untouched.Data->Saved.empty());
}

TEST(LocationsEditorViewModel, ABlankAddedRowIsDroppedSilentlyOnSave)
{
    Fixture f;
    QSignalSpy added(f.Editor.get(), &LocationsEditorViewModel::ItemAdded);
    f.Editor->AddItemCmd()->Execute();
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(f.Editor->SelectedLocation(), f.Row(3));
    EXPECT_EQ(f.Row(3)->TimeZoneId(), QStringLiteral("Zone/NE")) << "looked up at 0, 0";
    EXPECT_TRUE(f.Editor->IsDirty());

    f.Dialogs->Answers = {MessageDialogResponse::Yes};
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(f.Dialogs->Texts(),
              QStringList{"Unsaved Changes: Would you like to save your changes before closing?"});
    EXPECT_EQ(f.SavedNames(), (QStringList{"Athens", "Berlin", "Cairo"}));
}

TEST(LocationsEditorViewModel, ANamelessRowThatWasTypedIntoIsLeftOutAndKeepsTheEditorOpen)
{
    Fixture f;
    f.Editor->AddItemCmd()->Execute();
    f.Row(3)->SetLatitude(-33.9);
    f.Editor->AddItemCmd()->Execute();
    RunUntilDone(f.Editor->SaveItemsCmd()->ExecuteAsync());
    EXPECT_EQ(
        f.Dialogs->Texts(),
        QStringList{"Unnamed Row Not Saved: 1 location has no name, so it was left out of the "
                    "save. Give it a name and save again, or it will be lost when this "
                    "window closes."});
    EXPECT_TRUE(f.Editor->IsDirty());

    f.Dialogs->Shown.clear();
    f.Row(4)->SetHeight(12);
    f.Dialogs->Answers = {MessageDialogResponse::Yes};
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(
        f.Dialogs->Texts().last(),
        QStringLiteral("Unnamed Rows Not Saved: 2 locations have no name, so they were left "
                       "out of the save. Give them names and save again, or they will be lost "
                       "when this window closes."));
}

TEST(LocationsEditorViewModel, OutOfRangeValuesAreDroppedAndMovesFindTheirZone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *Name;
        void (ObservableGeoItem::*Setter)(double);
        double Value;
    } refused[] = {
        {"latitude 91", &ObservableGeoItem::SetLatitude, 91},
        {"latitude -90.5", &ObservableGeoItem::SetLatitude, -90.5},
        {"latitude not a number", &ObservableGeoItem::SetLatitude, nan},
        {"longitude -181", &ObservableGeoItem::SetLongitude, -181},
        {"longitude not a number", &ObservableGeoItem::SetLongitude, nan},
        {"infinite height", &ObservableGeoItem::SetHeight, infinity},
        {"height not a number", &ObservableGeoItem::SetHeight, nan},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        (f.Row(0)->*c.Setter)(c.Value);
        EXPECT_DOUBLE_EQ(f.Row(0)->Latitude(), 10);
        EXPECT_DOUBLE_EQ(f.Row(0)->Longitude(), 20);
        EXPECT_DOUBLE_EQ(f.Row(0)->Height(), 5);
        EXPECT_EQ(f.Row(0)->TimeZoneId(), QStringLiteral("Zone/Stored"));
        EXPECT_FALSE(f.Editor->IsDirty());
    }

    Fixture f;
    f.Row(1)->SetLongitude(-180);
    EXPECT_EQ(f.Row(1)->TimeZoneId(), QStringLiteral("Zone/NW"));
    EXPECT_TRUE(f.Editor->IsDirty());

    // Without a real answer a moved place has no zone, rather than a stand-in saved for good.
    f.Lookup->Answers = false;
    f.Row(1)->SetLatitude(-20);
    EXPECT_EQ(f.Row(1)->TimeZoneId(), QString());
}

TEST(LocationsEditorViewModel, DeletingMovesTheSelectionToTheRowThatTookItsPlace)
{
    const struct
    {
        const char *Name;
        std::vector<int> Deleted;
        int Selected;
        QString Question;
        QStringList Left;
        QString NowSelected;
    } cases[] = {
        {"middle of five", {2}, 2, "Delete the selected location?", {"A", "B", "D", "E"}, "D"},
        {"the last", {4}, 4, "Delete the selected location?", {"A", "B", "C", "D"}, "D"},
        {"every row", {0, 1, 2, 3, 4}, 0, "Delete the selected locations?", {}, "(none)"},
        {"two, nothing selected",
         {0, 3},
         -1,
         "Delete the selected locations?",
         {"B", "C", "E"},
         "E"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture f({"A", "B", "C", "D", "E"});
        if (c.Selected >= 0)
            f.Editor->SetSelectedItem(f.Row(c.Selected));
        QList<QObject *> rows;
        for (int index : c.Deleted)
            rows << f.Row(index);
        f.Dialogs->Answers = {MessageDialogResponse::Yes};
        RunUntilDone(f.Editor->DeleteItemCmd()->ExecuteAsync(QVariant::fromValue(rows)));
        EXPECT_EQ(f.Dialogs->Texts(), QStringList{"Confirmation Request: " + c.Question});
        EXPECT_EQ(f.Names(), c.Left);
        EXPECT_EQ(f.Editor->SelectedLocation() ? f.Editor->SelectedLocation()->Name()
                                               : QStringLiteral("(none)"),
                  c.NowSelected);
        EXPECT_TRUE(f.Editor->IsDirty());
    }

    Fixture f;
    EXPECT_FALSE(f.Editor->DeleteItemCmd()->CanExecute(QVariant::fromValue(QList<QObject *>{})));
    f.Dialogs->Answers = {MessageDialogResponse::No};
    RunUntilDone(f.Editor->DeleteItemCmd()->ExecuteAsync(f.Selection({0})));
    EXPECT_EQ(f.Names().size(), 3);
    EXPECT_FALSE(f.Editor->IsDirty());
}

TEST(LocationsEditorViewModel, ImportedRowsAreAddedAsTheyComeAndFollowedLikeTheOthers)
{
    Fixture f;
    f.Exchange->Import = {Place("Athens"), Place("Berlin")};
    QSignalSpy inserted(&f.Editor->Locations(), &Qv::Platform::ObservableListBase::Changed);
    RunUntilDone(f.Editor->ImportLocationsCmd()->ExecuteAsync());
    EXPECT_EQ(f.Pickers->Asked,
              QStringList{"Select CSV File to Import|CSV Files *.csv|All Files *.*"});
    EXPECT_EQ(f.Exchange->Read, QStringList{"/data/places.csv"});
    EXPECT_EQ(f.Names(), (QStringList{"Athens", "Berlin", "Cairo", "Athens", "Berlin"}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(0).value<Qv::Platform::ListChange>(),
              (Qv::Platform::ListChange{Qv::Platform::ListChange::Insert, 3, 2, -1}));
    EXPECT_EQ(f.Dialogs->Texts(),
              QStringList{"Import Successful: Successfully imported 2 locations."});

    RunUntilDone(f.Editor->SaveItemsCmd()->ExecuteAsync());
    EXPECT_EQ(f.SavedNames(), (QStringList{"Athens", "Athens", "Berlin", "Berlin", "Cairo"}));
    EXPECT_FALSE(f.Editor->IsDirty());
    f.Row(4)->SetName(QStringLiteral("Bern"));
    EXPECT_TRUE(f.Editor->IsDirty()) << "an imported row is followed";
}

TEST(LocationsEditorViewModel, ImportNamesTheRowsItSkippedAndWhy)
{
    Fixture f;
    f.Exchange->Import = {Place("Athens"), Place("Berlin")};
    f.Exchange->LeftOut.Add(QStringLiteral("without a name"));
    f.Exchange->LeftOut.Add(QStringLiteral("with a latitude or longitude out of range"));
    RunUntilDone(f.Editor->ImportLocationsCmd()->ExecuteAsync());
    EXPECT_EQ(f.Dialogs->Texts(),
              QStringList{"Import Successful: Successfully imported 2 locations.\n2 rows were "
                          "skipped (1 without a name, 1 with a latitude or longitude out of "
                          "range)."});
}

TEST(LocationsEditorViewModel, ImportAndExportFailuresAreReportedWithABlankLine)
{
    Fixture f;
    f.Exchange->FailRead = true;
    RunUntilDone(f.Editor->ImportLocationsCmd()->ExecuteAsync());
    EXPECT_EQ(f.Dialogs->Texts(), QStringList{"Error: The following error occurred while importing "
                                              "locations:\r\n\r\nLine 2 has 3 fields; 4 were "
                                              "expected."});
    EXPECT_EQ(f.Log.Sink->Messages(), QStringList{"Importing locations failed"});

    f.Dialogs->Shown.clear();
    f.Pickers->Path = std::nullopt;
    RunUntilDone(f.Editor->ImportLocationsCmd()->ExecuteAsync());
    EXPECT_TRUE(f.Dialogs->Shown.empty()) << "a cancelled picker says nothing";
}

TEST(LocationsEditorViewModel, ExportWritesTheNamedRowsInGridOrder)
{
    Fixture f({"Cairo", "", "Athens"});
    f.Pickers->Path = QStringLiteral("/data/out.csv");
    RunUntilDone(f.Editor->ExportLocationsCmd()->ExecuteAsync());
    EXPECT_EQ(f.Pickers->Asked,
              QStringList{"Export Locations to CSV|Locations_"
                          + QDate::currentDate().toString("yyyy-MM-dd") + "|csv"});
    EXPECT_EQ(f.Exchange->Written, (QStringList{"/data/out.csv: Cairo", "/data/out.csv: Athens"}));
    EXPECT_EQ(
        f.Dialogs->Texts(),
        QStringList{"Export Successful: Successfully exported 2 locations to:\n/data/out.csv"});

    Fixture nameless({"", "  "});
    RunUntilDone(nameless.Editor->ExportLocationsCmd()->ExecuteAsync());
    EXPECT_TRUE(nameless.Pickers->Asked.isEmpty());
    EXPECT_EQ(nameless.Dialogs->Texts(),
              QStringList{"No Locations to Export: There are no valid locations to export. "
                          "Locations must have names."});

    Fixture empty(QStringList{});
    EXPECT_FALSE(empty.Editor->ExportLocationsCmd()->CanExecute());
}

TEST(LocationsEditorViewModel, ASaveTakesInWhatAnotherWriterAddedAndDeleted)
{
    Fixture f;
    f.Editor->SetSelectedItem(f.Row(1));
    f.Row(0)->SetHeight(7);
    f.Data->AddedElsewhere = {Place("Dakar")};
    f.Data->DeletedElsewhere = {"Berlin"};
    RunUntilDone(f.Editor->SaveItemsCmd()->ExecuteAsync());

    EXPECT_EQ(f.Names(), (QStringList{"Athens", "Cairo", "Dakar"}));
    EXPECT_EQ(f.Editor->SelectedLocation()->Name(), QStringLiteral("Cairo"));
    EXPECT_FALSE(f.Editor->IsDirty());
    EXPECT_TRUE(f.Dialogs->Shown.empty());
    f.Row(2)->SetName(QStringLiteral("Dakar, SN"));
    EXPECT_TRUE(f.Editor->IsDirty()) << "a row added by reconciliation is followed";
}

TEST(LocationsEditorViewModel, AFailedSaveKeepsEverythingAndSaysWhy)
{
    Fixture f;
    f.Row(0)->SetName(QStringLiteral("Athina"));
    f.Data->Fail = true;
    f.Dialogs->Answers = {MessageDialogResponse::Yes};
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.Dialogs->Texts().last(),
              QStringLiteral("Error: The following error occurred while saving the location data:"
                             "\r\n\r\nAccess to the path '/shared/Locations.json' is denied."));
    EXPECT_EQ(f.Log.Sink->Messages(), QStringList{"Saving the location data failed"});
    EXPECT_TRUE(f.Editor->IsDirty());
    EXPECT_EQ(f.Names(), (QStringList{"Athina", "Berlin", "Cairo"}));
}

TEST(LocationsEditorViewModel, AnEditWhileTheSaveIsAwaitedKeepsTheEditorDirty)
{
    Fixture f;
    f.Row(0)->SetName(QStringLiteral("Athina"));
    f.Data->Hold = true;
    TaskProbe<bool> saving(f.Editor->TrySaveItemsAsync());
    ProcessPendingEvents();
    ASSERT_EQ(f.Data->Waiting, 1);
    f.Row(2)->SetHeight(99);
    f.Data->Release.setObjectName(QStringLiteral("go"));
    EXPECT_FALSE(saving.Wait());
    EXPECT_TRUE(f.Editor->IsDirty());
    EXPECT_TRUE(f.Editor->SaveItemsCmd()->CanExecute());
}
