#include <Qv.Controls.SwissEph/TestSupport/InMemoryGridColumns.h>
#include <Qv.Controls.SwissEph/ViewModels/DataGridLayoutManager.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordColumnPlaneGate.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qv::Controls::SwissEph::ViewModels;
using Qv::Library::ColumnLayout;
using Qv::Library::DataGridLayout;
using Qv::TestSupport::FaultInjectingFileOperations;
using Qv::TestSupport::InMemoryGridColumns;
using Qv::TestSupport::RunUntilDone;

namespace {

const QString LayoutName = QStringLiteral("EphemeridesDataGridLayout");

// A study's side of the layouts: it holds one and hears when it is replaced.
struct Holder final : IDataGridLayoutHolder
{
    std::shared_ptr<Qv::Library::DataGridLayout> DataGridLayout() const override { return Layout; }
    void SetDataGridLayout(std::shared_ptr<Qv::Library::DataGridLayout> layout) override
    {
        Layout = std::move(layout);
        ++Replaced;
    }
    std::shared_ptr<Qv::Library::DataGridLayout> Layout
        = std::make_shared<Qv::Library::DataGridLayout>();
    int Replaced = 0;
};

// A manager over a per-user folder in a temporary folder, reading through counted file calls.
struct ManagerFixture
{
    ManagerFixture()
        : Files(std::make_shared<FaultInjectingFileOperations>())
        , Manager(LayoutName,
                  std::make_shared<Qv::Infrastructure::AppDataService>(
                      QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), Folder.path()),
                  Log.Logger, Files)
    {
        Manager.SetPinnedColumnIdentifier(QStringLiteral("DateTime"));
    }

    void WriteLayoutFile(const QByteArray &text) const
    {
        QFile file(Manager.LayoutFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    int Reads() const
    {
        return Files->CountOf(FaultInjectingFileOperations::Operation::OpenForReading);
    }
    bool Load() { return RunUntilDone(Manager.LoadDefaultLayoutAsync()); }

    QTemporaryDir Folder;
    Qv::TestSupport::CapturingLogger Log{QStringLiteral("Layouts")};
    std::shared_ptr<FaultInjectingFileOperations> Files;
    DataGridLayoutManager Manager;
};

// "DateTime" and n metric columns, shown in that order.
void AddRecordColumns(InMemoryGridColumns &grid, int metrics)
{
    grid.AddColumn(QStringLiteral("DateTime"), QStringLiteral("Date Time"));
    for (int i = 0; i < metrics; ++i)
        grid.AddColumn(QStringLiteral("RecordMetrics[%1]").arg(i), QStringLiteral("M%1").arg(i));
}

std::shared_ptr<DataGridLayout> LayoutOf(std::vector<ColumnLayout> columns)
{
    auto layout = std::make_shared<DataGridLayout>();
    for (const ColumnLayout &column : columns)
        layout->ColumnLayouts()->Add(std::make_shared<ColumnLayout>(column));
    return layout;
}

QByteArray ValidFile()
{
    return R"({
  "ColumnLayouts": [
    { "Identifier": "RecordMetrics[1]", "DisplayIndex": 1, "IsVisible": false },
    { "Identifier": "DateTime", "DisplayIndex": 0, "IsVisible": true },
    { "Identifier": "RecordMetrics[7]", "DisplayIndex": 2, "IsVisible": true },
    { "Identifier": "RecordMetrics[0]", "DisplayIndex": 2, "IsVisible": true }
  ]
})";
}

} // namespace

TEST(DataGridLayoutManager, AppliesLayoutsInOrderOfTheirIndicesAndPinsTheDateTime)
{
    struct Case
    {
        const char *Name;
        std::vector<ColumnLayout> Layout;
        QStringList Expected;
    };
    const Case cases[] = {
        {"an unknown column is ignored",
         {{"RecordMetrics[7]", 0, true}, {"RecordMetrics[1]", 1, false}},
         {"DateTime", "(RecordMetrics[1])", "RecordMetrics[0]", "RecordMetrics[2]"}},
        {"an index past the end puts the column last",
         {{"RecordMetrics[0]", 99, true}},
         {"DateTime", "RecordMetrics[1]", "RecordMetrics[2]", "RecordMetrics[0]"}},
        {"a negative index puts it first, behind the pinned column",
         {{"RecordMetrics[2]", -1, true}},
         {"DateTime", "RecordMetrics[2]", "RecordMetrics[0]", "RecordMetrics[1]"}},
        {"the date-time column goes back to the front",
         {{"DateTime", 3, true}},
         {"DateTime", "RecordMetrics[0]", "RecordMetrics[1]", "RecordMetrics[2]"}},
        {"equal indices: the later entry takes the place",
         {{"RecordMetrics[0]", 2, true}, {"RecordMetrics[2]", 2, true}},
         {"DateTime", "RecordMetrics[1]", "RecordMetrics[2]", "RecordMetrics[0]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        InMemoryGridColumns grid;
        AddRecordColumns(grid, 3);
        DataGridLayoutManager::ApplyColumnLayouts(grid, *LayoutOf(c.Layout),
                                                  QStringLiteral("DateTime"));
        EXPECT_EQ(grid.DisplayOrder(), c.Expected);
    }
}

TEST(DataGridLayoutManager, CapturesIdentifiedColumnsWithTheVisibilityTheUserWants)
{
    ManagerFixture f;
    InMemoryGridColumns grid;
    AddRecordColumns(grid, 2);
    grid.AddColumn(QString());
    grid.AddColumn(std::nullopt);
    RecordColumnPlaneGate::Resolve(*grid.At(2), false, true, true);
    grid.At(2)->SetIsVisible(false);
    grid.At(2)->SetDisplayIndex(0);
    f.Manager.SetVisibilityReader(&RecordColumnPlaneGate::ReadPreferredVisibility);

    const auto layout = f.Manager.CaptureLayout(grid);
    std::vector<ColumnLayout> columns;
    for (const auto &column : *layout->ColumnLayouts())
        columns.push_back(*column);
    EXPECT_EQ(columns, (std::vector<ColumnLayout>{{"DateTime", 1, true},
                                                  {"RecordMetrics[0]", 2, true},
                                                  {"RecordMetrics[1]", 0, true}}));

    Holder holder;
    const auto held = holder.Layout;
    f.Manager.SaveLayout(grid, holder);
    EXPECT_EQ(holder.Layout, held) << "the study keeps its layout object";
    EXPECT_EQ(held->ColumnLayouts()->Count(), 3);
}

TEST(DataGridLayoutManager, ReadsTheDefaultFileOnceAndLooksForAMissingOneAgain)
{
    ManagerFixture f;
    EXPECT_FALSE(f.Load());
    EXPECT_FALSE(f.Load());
    EXPECT_EQ(f.Reads(), 0) << "nothing to read yet";

    f.WriteLayoutFile(ValidFile());
    EXPECT_TRUE(f.Load());
    EXPECT_EQ(f.Manager.DefaultLayout()->ColumnLayouts()->Count(), 4);
    f.WriteLayoutFile(R"({"ColumnLayouts": []})");
    EXPECT_TRUE(f.Load());
    EXPECT_EQ(f.Reads(), 1) << "a successful read happens once";
    EXPECT_EQ(f.Manager.DefaultLayout()->ColumnLayouts()->Count(), 4);
    EXPECT_TRUE(RunUntilDone(f.Manager.ReadDefaultLayoutAsync()));
    EXPECT_EQ(f.Manager.DefaultLayout()->ColumnLayouts()->Count(), 0) << "uncached";
}

TEST(DataGridLayoutManager, ReadsEveryMismatchAsAbsentWithTheStoresWarning)
{
    struct Case
    {
        const char *Name;
        QByteArray Text;
        bool Loaded;
        const char *Warning;
    };
    const Case cases[] = {
        {"valid", ValidFile(), true, nullptr},
        {"no ColumnLayouts", R"({"Other": 1})", true, nullptr},
        {"null ColumnLayouts", R"({"ColumnLayouts": null})", true, nullptr},
        {"a null document", "null", false, nullptr},
        {"empty", "", false, "is empty; treating it as absent"},
        {"malformed", R"({"ColumnLayouts": [)", false, "is malformed; treating it as absent"},
        {"a quoted number",
         R"({"ColumnLayouts": [{"Identifier": "DateTime", "DisplayIndex": "1"}]})", false,
         "is malformed"},
        {"a fraction", R"({"ColumnLayouts": [{"Identifier": "DateTime", "DisplayIndex": 1.5}]})",
         false, "is malformed"},
        {"beyond 32 bits",
         R"({"ColumnLayouts": [{"Identifier": "DateTime", "DisplayIndex": 4294967296}]})", false,
         "is malformed"},
        {"a comment", "{\"ColumnLayouts\": [] /* mine */}", false, "is malformed"},
        {"a trailing comma", R"({"ColumnLayouts": [],})", false, "is malformed"},
        {"a root that is no object", "[]", false, "is malformed"},
        {"names are case-sensitive",
         R"({"columnLayouts": [{"Identifier": "DateTime", "DisplayIndex": 1}]})", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ManagerFixture f;
        f.WriteLayoutFile(c.Text);
        EXPECT_EQ(f.Load(), c.Loaded);
        const QStringList messages = f.Log.Sink->Messages();
        if (c.Warning) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr(c.Warning));
        } else {
            EXPECT_THAT(messages, testing::IsEmpty());
        }
        if (!c.Loaded) {
            EXPECT_EQ(f.Manager.DefaultLayout()->ColumnLayouts()->Count(), 0);
        }
    }
}

TEST(DataGridLayoutManager, GivesANewStudyItsOwnCopyOfTheDefault)
{
    ManagerFixture f;
    f.WriteLayoutFile(ValidFile());
    Holder first;
    Holder second;
    RunUntilDone(f.Manager.AssignDefaultLayoutAsync(&first));
    RunUntilDone(f.Manager.AssignDefaultLayoutAsync(&second));
    ASSERT_EQ(first.Layout->ColumnLayouts()->Count(), 4);
    EXPECT_EQ(*first.Layout->ColumnLayouts()->At(0), ColumnLayout("RecordMetrics[1]", 1, false));

    first.Layout->ColumnLayouts()->At(0)->SetDisplayIndex(5);
    first.Layout->ColumnLayouts()->RemoveAt(1);
    EXPECT_EQ(f.Manager.DefaultLayout()->ColumnLayouts()->At(0)->DisplayIndex(), 1);
    EXPECT_EQ(second.Layout->ColumnLayouts()->At(0)->DisplayIndex(), 1);
    EXPECT_EQ(second.Layout->ColumnLayouts()->Count(), 4);
}

TEST(DataGridLayoutManager, AppliesTheStudysLayoutOrElseTheDefault)
{
    struct Case
    {
        const char *Name;
        std::optional<QByteArray> File;
        std::vector<ColumnLayout> Stored;
        QStringList Shown;
        int HeldColumns;
    };
    const Case cases[] = {
        {"the study's own layout",
         ValidFile(),
         {{"RecordMetrics[2]", 1, false}},
         {"DateTime", "RecordMetrics[0]", "(RecordMetrics[2])", "RecordMetrics[1]"},
         1},
        {"the default, which the study then keeps",
         ValidFile(),
         {},
         {"DateTime", "(RecordMetrics[1])", "RecordMetrics[0]", "RecordMetrics[2]"},
         4},
        {"no default: the grid as it was",
         std::nullopt,
         {},
         {"RecordMetrics[0]", "RecordMetrics[1]", "DateTime", "RecordMetrics[2]"},
         0},
        {"a default without columns: only the pin, captured",
         QByteArray(R"({})"),
         {},
         {"DateTime", "RecordMetrics[0]", "RecordMetrics[1]", "RecordMetrics[2]"},
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ManagerFixture f;
        if (c.File)
            f.WriteLayoutFile(*c.File);
        Holder holder;
        holder.Layout = LayoutOf(c.Stored);
        InMemoryGridColumns grid;
        AddRecordColumns(grid, 3);
        grid.Find("DateTime")->SetDisplayIndex(2);
        RunUntilDone(f.Manager.ApplyLayoutAsync(&holder, &grid));
        EXPECT_EQ(grid.DisplayOrder(), c.Shown);
        EXPECT_EQ(holder.Layout->ColumnLayouts()->Count(), c.HeldColumns);
    }
}

TEST(DataGridLayoutManager, AFailedReadReachesTheCallerAndIsTriedAgain)
{
    ManagerFixture f;
    f.WriteLayoutFile(ValidFile());
    f.Files->SetFault([](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        if (call.Op == FaultInjectingFileOperations::Operation::OpenForReading)
            return std::make_exception_ptr(std::runtime_error("device lost"));
        return nullptr;
    });
    Holder holder;
    EXPECT_THROW(RunUntilDone(f.Manager.AssignDefaultLayoutAsync(&holder)), std::runtime_error);
    f.Files->SetFault({});
    RunUntilDone(f.Manager.AssignDefaultLayoutAsync(&holder));
    EXPECT_EQ(holder.Layout->ColumnLayouts()->Count(), 4);
}
