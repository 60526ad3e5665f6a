#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Qv.AppServices.SwissEph/TestSupport/InMemoryGraphSettingsService.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>

using namespace Qv::TestSupport;
using Orvane::ViewModels::GraphColorItemViewModel;
using Orvane::ViewModels::GraphSettingsViewModel;
using Qv::AppServices::SwissEph::Settings::GraphSettings;
using Qv::DialogServices::MessageDialogResponse;
using ::testing::ElementsAre;

namespace {

const QColor Teal(0x00, 0x80, 0x80);
const QColor Coral(0xFF, 0x7F, 0x50);
constexpr std::int32_t Sun = 0;
constexpr std::int32_t Moon = 1;
constexpr std::int32_t Vesta = 20;

GraphSettings Document(GraphSettings::BodyColorTable colors,
                       const QString &defaultColor = QStringLiteral("#FF6B7280"))
{
    GraphSettings settings;
    settings.SetBodyColors(std::move(colors));
    settings.SetDefaultBodyColor(defaultColor);
    return settings;
}

QStringList Labels(const GraphSettingsViewModel::RowList &rows)
{
    QStringList labels;
    for (const auto &row : rows)
        labels << row->Label();
    return labels;
}

class GraphSettingsEditor : public ::testing::Test
{
protected:
    // The editor opens over the given document, already stored.
    void Open(const GraphSettings &document = GraphSettings())
    {
        Store->Stored = document;
        Service = std::make_shared<InMemoryGraphSettingsService>(Store);
        Editor = std::make_unique<GraphSettingsViewModel>(Service, Dialogs, &Owner, Log.Logger);
        Editor->SetDebounceDelay(0);
        Service->AddChangedHandler([this](auto &) { ++DocumentChanges; });
    }

    GraphSettingsViewModel::Row Row(std::int32_t body) const
    {
        const QString id = QStringLiteral("GraphSettingsBody%1ColorPicker").arg(body);
        for (auto *list : {&Editor->DiurnalAngleColorsLeft(), &Editor->DiurnalAngleColorsRight(),
                           &Editor->PlanetColorsLeft(), &Editor->PlanetColorsRight(),
                           &Editor->OtherBodyColorsLeft(), &Editor->OtherBodyColorsRight(),
                           &Editor->UranianColorsLeft(), &Editor->UranianColorsRight()})
            for (const auto &row : *list)
                if (row->ColorPickerAutomationId() == id)
                    return row;
        return nullptr;
    }

    QString StoredColor(std::int32_t body) const
    {
        for (const auto &[number, color] : *Store->Stored->BodyColors())
            if (number == body)
                return color;
        return QString();
    }

    // Lets the pending commit reach the document.
    void Settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Editor->IsCommitPending(); }, 5000));
    }

    bool Resolve() { return RunUntilDone(Editor->TryResolveUnsavedChangesAsync()); }

    QWidget Owner;
    CapturingLogger Log;
    std::shared_ptr<InMemoryGraphSettingsStore> Store
        = std::make_shared<InMemoryGraphSettingsStore>();
    std::shared_ptr<InMemoryGraphSettingsService> Service;
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    std::unique_ptr<GraphSettingsViewModel> Editor;
    int DocumentChanges = 0;
};

TEST_F(GraphSettingsEditor, TabsShowTheirBodiesEightToTheLeftColumn)
{
    GraphSettings document;
    document.SetBodyColor(99, QStringLiteral("#FF112233"));
    Open(document);

    struct Case
    {
        const char *Tab;
        const GraphSettingsViewModel::RowList &Left;
        const GraphSettingsViewModel::RowList &Right;
        int LeftCount;
        int RightCount;
    };
    const Case cases[] = {
        {"diurnal angles", Editor->DiurnalAngleColorsLeft(), Editor->DiurnalAngleColorsRight(), 4,
         0},
        {"planets", Editor->PlanetColorsLeft(), Editor->PlanetColorsRight(), 8, 4},
        {"other bodies", Editor->OtherBodyColorsLeft(), Editor->OtherBodyColorsRight(), 8, 4},
        {"uranians", Editor->UranianColorsLeft(), Editor->UranianColorsRight(), 8, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Tab);
        EXPECT_EQ(c.Left.Count(), c.LeftCount);
        EXPECT_EQ(c.Right.Count(), c.RightCount);
    }
    EXPECT_EQ(Labels(Editor->PlanetColorsLeft()).first(), QStringLiteral("Moon"));
    // A stored body no set knows sits just before the colour of every other body.
    EXPECT_THAT(Labels(Editor->OtherBodyColorsRight()).mid(2),
                ElementsAre(QStringLiteral("Body 99"), QStringLiteral("All Other Bodies")));
    EXPECT_EQ(Editor->OtherBodyColorsRight().At(3)->ColorPickerAutomationId(),
              QStringLiteral("GraphSettingsDefaultBodyColorPicker"));
}

TEST_F(GraphSettingsEditor, RowsReadTheirColoursAndFallBackWhenTheTextDoesNotParse)
{
    Open(Document({{Sun, QStringLiteral("#80FF0000")}, {Moon, QStringLiteral("not a colour")}},
                  QStringLiteral("#FF00FF00")));

    EXPECT_EQ(Row(Sun)->Color(), QColor(255, 0, 0, 128));
    EXPECT_EQ(Row(Sun)->ToColorHex(), QStringLiteral("#80FF0000"));
    // An unreadable stored colour shows the default colour and stays the body's own.
    EXPECT_EQ(Row(Moon)->Color(), QColor(0, 255, 0));
    EXPECT_TRUE(Row(Moon)->HasExplicitColor());
    EXPECT_EQ(Row(Vesta)->Color(), QColor(0, 255, 0));
    EXPECT_FALSE(Row(Vesta)->HasExplicitColor());
    EXPECT_EQ(GraphSettingsViewModel::ParseOrGray(QStringLiteral("#zz")), QColor(128, 128, 128));
}

TEST_F(GraphSettingsEditor, ChangesInQuickSuccessionReachTheDocumentOnce)
{
    Open();
    Editor->SetDebounceDelay(150);
    QElapsedTimer sinceLastChange;
    for (const QColor &color : {Teal, Coral, QColor(Qt::blue)}) {
        Row(Sun)->SetColor(color);
        sinceLastChange.start();
        QTest::qWait(40);
    }
    EXPECT_TRUE(Editor->IsDirty());
    EXPECT_TRUE(Editor->SaveCmd()->CanExecute());
    // Only judged when the machine kept up: the wait restarts with every change.
    if (sinceLastChange.elapsed() < 150) {
        EXPECT_EQ(DocumentChanges, 0);
    }
    Settle();
    EXPECT_EQ(DocumentChanges, 1);
    EXPECT_EQ(Service->Current().ColorOf(Sun), QStringLiteral("#FF0000FF"));
    EXPECT_EQ(Store->Saves, 0);
}

TEST_F(GraphSettingsEditor, SaveWritesOnlyTheColoursThatAreTheBodiesOwn)
{
    Open(Document({{Sun, QStringLiteral("#FFD09010")}, {99, QStringLiteral("#FF112233")}}));
    // Set to the colour it already shows, the body's colour becomes its own all the same.
    Row(Moon)->SetColor(Teal);
    Row(Moon)->SetColor(Row(Vesta)->Color());

    RunUntilDone(Editor->SaveCmd()->ExecuteAsync());

    EXPECT_FALSE(Editor->IsDirty());
    EXPECT_FALSE(Editor->SaveCmd()->CanExecute());
    EXPECT_EQ(Store->Saves, 1);
    QStringList written;
    for (const auto &[number, color] : *Store->Stored->BodyColors())
        written << QStringLiteral("%1=%2").arg(number).arg(color);
    EXPECT_THAT(written, ElementsAre(QStringLiteral("1=#FF6B7280"), QStringLiteral("0=#FFD09010"),
                                     QStringLiteral("99=#FF112233")));
    EXPECT_EQ(Store->Stored->DefaultBodyColor(), QStringLiteral("#FF6B7280"));
}

TEST_F(GraphSettingsEditor, AFailedSaveIsReportedAndLeavesTheEditorDirty)
{
    Open();
    Row(Sun)->SetColor(Teal);
    Store->FailSaves = true;

    RunUntilDone(Editor->SaveCmd()->ExecuteAsync());

    EXPECT_TRUE(Editor->IsDirty());
    EXPECT_THAT(Dialogs->Texts(),
                ElementsAre(QStringLiteral("Error: The graph settings could not be saved: The "
                                           "disk is full.")));
    EXPECT_EQ(Dialogs->Shown.front().Owner, &Owner);
    EXPECT_EQ(Service->Current().ColorOf(Sun), QStringLiteral("#FF008080"));
    EXPECT_THAT(Log.Sink->Messages(),
                ElementsAre(QStringLiteral("Saving the graph settings failed")));
}

TEST_F(GraphSettingsEditor, AChangeWhileSavingKeepsTheEditorDirty)
{
    Open();
    Row(Sun)->SetColor(Teal);
    Store->SaveDelay = std::chrono::milliseconds(100);
    TaskProbe<void> saving(Editor->SaveCmd()->ExecuteAsync());
    ASSERT_FALSE(saving.IsDone());

    Row(Moon)->SetColor(Coral);
    saving.Wait();

    EXPECT_TRUE(Editor->IsDirty());
    EXPECT_EQ(StoredColor(Sun), QStringLiteral("#FF008080"));
}

TEST_F(GraphSettingsEditor, ClosingWithUnsavedEditsFollowsTheAnswer)
{
    struct Case
    {
        const char *Name;
        MessageDialogResponse Answer;
        bool MayClose;
        bool DirtyAfter;
        const char *SunInDocument;
        int Saves;
    };
    const Case cases[] = {
        {"yes saves", MessageDialogResponse::Yes, true, false, "#FF008080", 1},
        {"no restores the saved colours", MessageDialogResponse::No, true, false, "#FFD09010", 0},
        {"cancel keeps the edits", MessageDialogResponse::Cancel, false, true, "#FF008080", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Store = std::make_shared<InMemoryGraphSettingsStore>();
        Dialogs = std::make_shared<ScriptedMessageDialogService>();
        Open();
        Row(Sun)->SetColor(Teal);
        Settle();
        Dialogs->Answers = {c.Answer};

        EXPECT_EQ(Resolve(), c.MayClose);

        EXPECT_EQ(Editor->IsDirty(), c.DirtyAfter);
        EXPECT_EQ(Service->Current().ColorOf(Sun), QString::fromLatin1(c.SunInDocument));
        EXPECT_EQ(Store->Saves, c.Saves);
        EXPECT_THAT(Dialogs->Texts(), ElementsAre(QStringLiteral(
                                          "Unsaved Changes: Would you like to save your changes "
                                          "before closing?")));
    }
}

TEST_F(GraphSettingsEditor, CloseCommandAsksOnlyWhenDirtyAndThenRequestsTheClose)
{
    Open();
    int requests = 0;
    Editor->ConnectCloseRequested(&Owner, [&requests] { ++requests; });

    RunUntilDone(Editor->CloseWindowCmd()->ExecuteAsync());
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(Dialogs->Shown.empty());

    Row(Sun)->SetColor(Teal);
    Dialogs->Answers = {MessageDialogResponse::Cancel};
    RunUntilDone(Editor->CloseWindowCmd()->ExecuteAsync());
    EXPECT_EQ(requests, 1);
    Dialogs->Answers = {MessageDialogResponse::No};
    RunUntilDone(Editor->CloseWindowCmd()->ExecuteAsync());
    EXPECT_EQ(requests, 2);
}

TEST_F(GraphSettingsEditor, AnOutsideChangeRebuildsACleanEditor)
{
    Open();
    RunUntilDone(Service->ApplyAsync(
        [](GraphSettings &document) { document.SetBodyColor(Sun, QStringLiteral("#FF010203")); }));

    EXPECT_EQ(Row(Sun)->Color(), QColor(1, 2, 3));
    EXPECT_EQ(Editor->Baseline().ColorOf(Sun), QStringLiteral("#FF010203"));
    EXPECT_FALSE(Editor->IsDirty());
}

TEST_F(GraphSettingsEditor, ADiscardAfterAnOutsideChangeKeepsThatChangeAndRewritesTheFile)
{
    Open();
    Row(Sun)->SetColor(Teal);
    Settle();
    RunUntilDone(Service->ApplyAsync(
        [](GraphSettings &document) { document.SetBodyColor(Moon, QStringLiteral("#FF010203")); }));
    // The user's edit stays on screen.
    EXPECT_EQ(Row(Sun)->Color(), Teal);
    EXPECT_EQ(Row(Moon)->Color(), QColor(0x7C, 0x8C, 0xA0));

    Dialogs->Answers = {MessageDialogResponse::No};
    EXPECT_TRUE(Resolve());

    EXPECT_EQ(Service->Current().ColorOf(Sun), QStringLiteral("#FFD09010"));
    EXPECT_EQ(Service->Current().ColorOf(Moon), QStringLiteral("#FF010203"));
    ASSERT_EQ(Store->Saves, 1);
    EXPECT_EQ(StoredColor(Moon), QStringLiteral("#FF010203"));
    EXPECT_EQ(StoredColor(Sun), QStringLiteral("#FFD09010"));
}

TEST_F(GraphSettingsEditor, ResetAsksAndADiscardThenReturnsTheSavedColours)
{
    Open(Document({{Sun, QStringLiteral("#FF010203")}}, QStringLiteral("#FF040506")));
    Dialogs->Answers = {MessageDialogResponse::No};
    RunUntilDone(Editor->ResetToDefaultsCmd()->ExecuteAsync());
    EXPECT_FALSE(Editor->IsDirty());
    EXPECT_EQ(Row(Sun)->Color(), QColor(1, 2, 3));

    Dialogs->Answers = {MessageDialogResponse::Yes};
    RunUntilDone(Editor->ResetToDefaultsCmd()->ExecuteAsync());
    EXPECT_TRUE(Editor->IsDirty());
    EXPECT_EQ(Row(Sun)->ToColorHex(), QStringLiteral("#FFD09010"));
    EXPECT_EQ(Service->Current(), GraphSettings());
    EXPECT_EQ(Store->Saves, 0);

    Dialogs->Answers = {MessageDialogResponse::No};
    EXPECT_TRUE(Resolve());
    EXPECT_EQ(Service->Current().ColorOf(Sun), QStringLiteral("#FF010203"));
    EXPECT_EQ(Service->Current().DefaultBodyColor(), QStringLiteral("#FF040506"));
    EXPECT_EQ(Dialogs->Shown.front().Title, QStringLiteral("Confirmation Request"));
}

TEST_F(GraphSettingsEditor, DisposingADirtyEditorPutsTheBaselineBack)
{
    Open();
    Row(Sun)->SetColor(Teal);
    Settle();

    Editor->Dispose();
    Row(Moon)->SetColor(Coral);

    EXPECT_FALSE(Editor->IsDirty());
    EXPECT_FALSE(Editor->IsCommitPending());
    EXPECT_EQ(Service->Current(), GraphSettings());
}

TEST(GraphSettingsRebase, UndoesOnlyThisEditorsEdits)
{
    struct Case
    {
        const char *Name;
        std::optional<QString> Baseline;
        std::optional<QString> Mine;
        std::optional<QString> Current;
        std::optional<QString> Expected;
    };
    const QString a = QStringLiteral("#FF000001");
    const QString b = QStringLiteral("#FF000002");
    const QString c = QStringLiteral("#FF000003");
    const Case cases[] = {
        {"edited here", a, b, b, a},
        {"changed elsewhere", a, a, c, c},
        {"edited here, then elsewhere", a, b, c, c},
        {"new here", std::nullopt, b, b, std::nullopt},
        {"removed elsewhere", a, a, std::nullopt, std::nullopt},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.Name);
        const auto document = [](const std::optional<QString> &color) {
            GraphSettings settings = Document({});
            if (color)
                settings.SetBodyColor(Sun, *color);
            return settings;
        };
        const GraphSettings rebased = GraphSettingsViewModel::RebaseOnto(
            document(row.Baseline), document(row.Current), document(row.Mine));
        const auto &colors = *rebased.BodyColors();
        if (row.Expected) {
            ASSERT_EQ(colors.size(), 1u);
            EXPECT_EQ(colors.front().second, *row.Expected);
        } else {
            EXPECT_TRUE(colors.empty());
        }
    }
}

TEST(GraphSettingsRebase, TheDefaultColourReturnsOnlyWhenTheDocumentHoldsThisEditorsValue)
{
    const GraphSettings baseline = Document({}, QStringLiteral("#FF000001"));
    const GraphSettings mine = Document({}, QStringLiteral("#FF000002"));
    EXPECT_EQ(GraphSettingsViewModel::RebaseOnto(baseline, mine, mine).DefaultBodyColor(),
              QStringLiteral("#FF000001"));
    const GraphSettings elsewhere = Document({}, QStringLiteral("#FF000003"));
    EXPECT_EQ(GraphSettingsViewModel::RebaseOnto(baseline, elsewhere, mine).DefaultBodyColor(),
              QStringLiteral("#FF000003"));
}

TEST(GraphColorItem, SettingAColourMakesItTheRowsOwnAndCallsBack)
{
    int calls = 0;
    GraphColorItemViewModel row(QStringLiteral("GraphSettingsBody7"), QStringLiteral("Uranus"),
                                QString(), QColor(1, 2, 3), false, [&calls] { ++calls; });
    EXPECT_EQ(row.ColorPickerAutomationId(), QStringLiteral("GraphSettingsBody7ColorPicker"));
    EXPECT_EQ(row.Color(), QColor(1, 2, 3));

    row.SetColor(QColor(1, 2, 3));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(row.HasExplicitColor());

    row.SetColor(QColor(0x0A, 0xB0, 0xC0, 0x40));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(row.HasExplicitColor());
    EXPECT_EQ(row.ToColorHex(), QStringLiteral("#400AB0C0"));
    EXPECT_EQ(row.PreviewBrush().color(), QColor(0x0A, 0xB0, 0xC0, 0x40));
}

} // namespace
