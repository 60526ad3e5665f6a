#include "PresetFakes.h"

#include <Qv.AppServices.Core/Presets/JsonFilePresetStorage.h>
#include <Qv.AppServices.Core/Presets/PresetManager.h>
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

using namespace Qv::AppServices::Core::Presets;
using namespace Qv::AppServices::SwissEph::Presets;
using namespace Qv::Infrastructure;
using namespace Qv::SwissEphemeris;
using namespace Qv::TestSupport;
using namespace PresetTesting;

namespace {

using EphemerisList = std::vector<std::shared_ptr<EphemerisPreset>>;
using BodiesList = std::vector<std::shared_ptr<SelectableBodiesPreset>>;

// "A1*" is the preset A with the coordinate origin 1 (its content), flagged as the default.
std::shared_ptr<EphemerisPreset> Ephemeris(const QString &token)
{
    const bool isDefault = token.endsWith(QLatin1Char('*'));
    const QString body = isDefault ? token.chopped(1) : token;
    auto preset = std::make_shared<EphemerisPreset>(
        body.left(1), nullptr, ZodiacSystem::Tropical,
        static_cast<CoordinateOrigin>(body.mid(1).toInt()), ReferencePlane::Ecliptic);
    preset->SetIsDefault(isDefault);
    return preset;
}

EphemerisList EphemerisPresets(const char *names)
{
    EphemerisList list;
    for (const QString &token :
         QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list.push_back(Ephemeris(token));
    return list;
}

template<typename List>
QString Describe(const List &presets)
{
    QStringList tokens;
    for (const auto &p : presets) {
        QString token = p->Name();
        if constexpr (std::is_same_v<typename List::value_type, std::shared_ptr<EphemerisPreset>>)
            token += QString::number(static_cast<int>(p->CoordinateOrigin()));
        else
            token.prepend(QString::number(p->CategoryId()) + QLatin1Char('/'));
        if (p->IsDefault())
            token += QLatin1Char('*');
        tokens.push_back(token);
    }
    return tokens.join(QLatin1Char(' '));
}

template<typename T>
class PresetFixture
{
public:
    using Manager = PresetManager<T>;
    using List = std::vector<std::shared_ptr<T>>;

    PresetFixture()
        : m_Files(std::make_shared<FaultInjectingFileOperations>())
    { }

    std::unique_ptr<Manager> MakeManager(bool withPrompt = true)
    {
        auto storage = std::make_shared<JsonFilePresetStorage<T>>(
            QStringLiteral("EphemerisPresets"), AppData,
            SharedPresetSerialization::ListContract<T>(), true, Qv::Platform::Logger{}, m_Files);
        return std::make_unique<Manager>(storage, withPrompt ? Prompt : nullptr, Log.Logger,
                                         Notifier);
    }

    QString FilePath()
    {
        return QDir(AppData.SharedDataFolder()).filePath("EphemerisPresets.json");
    }
    void WriteFile(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(FilePath(), bytes)); }
    void Write(const List &presets) { WriteFile(SharedPresetSerialization::Serialize(presets)); }
    QByteArray ReadFile() { return ReadFileBytes(FilePath()).value_or(QByteArray()); }
    QString FileContent()
    {
        return Describe(
            SharedPresetSerialization::ReadList<T>(Qv::Platform::Json::Parse(ReadFile())));
    }
    void FailWrites(bool fail)
    {
        if (!fail) {
            m_Files->SetFault({});
            return;
        }
        m_Files->SetFault([](const FaultInjectingFileOperations::Call &call) {
            return call.Op == FaultInjectingFileOperations::Operation::CreateForWriting
                       ? FaultInjectingFileOperations::AccessDenied(call.Path)
                       : nullptr;
        });
    }

    QTemporaryDir Dir;
    AppDataService AppData{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), Dir.path()};
    std::shared_ptr<ScriptedPrompt> Prompt = std::make_shared<ScriptedPrompt>();
    std::shared_ptr<RecordingNotifier> Notifier = std::make_shared<RecordingNotifier>();
    CapturingLogger Log{QStringLiteral("Qv.AppServices.Core.PresetManager.EphemerisPresets")};

private:
    std::shared_ptr<FaultInjectingFileOperations> m_Files;
};

using EphemerisFixture = PresetFixture<EphemerisPreset>;
using BodiesFixture = PresetFixture<SelectableBodiesPreset>;

std::shared_ptr<EphemerisPreset> Named(PresetManager<EphemerisPreset> &manager, const char *name)
{
    for (const auto &p : manager.Presets())
        if (p->Name() == QLatin1String(name))
            return p;
    return nullptr;
}

} // namespace

// Every case loads the file, lets "elsewhere" change it, changes the list here, then runs one
// saving operation; the list and the file must both end as expected.
TEST(PresetManagerMerge, MergesChangesMadeElsewhereBeforeEverySave)
{
    using Manager = PresetManager<EphemerisPreset>;
    using Step = std::function<void(EphemerisFixture &, Manager &)>;
    using Save = std::function<QCoro::Task<void>(Manager &)>;
    const Save addC = [](Manager &m) {
        return m.AddPresetAsync(Ephemeris("C0"));
    };
    // Changes nothing in this uncategorized list, but saves.
    const Save neutral = [](Manager &m) {
        return m.ClearDefaultPreset(5);
    };
    const auto file = [](const char *names) -> Step {
        return [names](EphemerisFixture &f, Manager &) {
            f.Write(EphemerisPresets(names));
        };
    };

    struct Case
    {
        const char *Name;
        const char *Initial;
        Step Here;
        Step Elsewhere;
        Save Saving;
        const char *Expected;
    };
    const Case cases[] = {
        {"added elsewhere and here",
         "A0",
         {},
         file("A0 X0"),
         [](Manager &m) { return m.AddPresetAsync(Ephemeris("Y0")); },
         "A0 X0 Y0"},
        {"changed elsewhere only", "A0 B0", {}, file("A1 B0"), addC, "A1 B0 C0"},
        {"changed on both sides: here wins", "A0",
         [](EphemerisFixture &, Manager &m) {
             Named(m, "A")->SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
         },
         file("A1"), addC, "A2 C0"},
        {"deleted elsewhere, default since before the load",
         "A0* B0",
         {},
         file("B0"),
         addC,
         "B0 C0"},
        {"deleted elsewhere, became the default here",
         "A0 B0",
         {},
         file("B0"),
         [](Manager &m) { return m.SetDefaultPreset(Named(m, "A")); },
         "A0* B0"},
        {"default moved elsewhere", "A0* B0", {}, file("A0 B0*"), addC, "A0 B0* C0"},
        {"default cleared here stays cleared",
         "A0* B0",
         {},
         file("A0* B1"),
         [](Manager &m) { return m.ClearDefaultPreset(); },
         "A0 B1"},
        {"deleted here stays deleted though changed elsewhere",
         "A0 B0",
         {},
         file("A1 B0"),
         [](Manager &m) { return m.DeletePresetAsync(Named(m, "A")); },
         "B0"},
        {"worked example", "A0 B0*",
         [](EphemerisFixture &, Manager &m) {
             Named(m, "A")->SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
             m.Presets().Add(Ephemeris("C0"));
         },
         file("A1 D0"), neutral, "A2 C0 D0"},
        {"file unchanged since the load", "B0 A0*", {}, {}, neutral, "A0* B0"},
        {"file deleted elsewhere",
         "A0",
         {},
         [](EphemerisFixture &f, Manager &) { QFile::remove(f.FilePath()); },
         addC,
         "A0 C0"},
        {"file made unusable elsewhere",
         "A0 B0",
         {},
         [](EphemerisFixture &f, Manager &) { f.WriteFile("[{\"Name\": "); },
         addC,
         "A0 B0 C0"},
        {"another manager over the same file",
         "A0",
         {},
         [](EphemerisFixture &f, Manager &) {
             auto other = f.MakeManager();
             RunUntilDone(other->LoadAsync());
             RunUntilDone(other->AddPresetAsync(Ephemeris("X1")));
             RunUntilDone(other->SetDefaultPreset(Named(*other, "X")));
         },
         addC,
         "A0 C0 X1*"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EphemerisFixture f;
        f.Write(EphemerisPresets(c.Initial));
        auto manager = f.MakeManager();
        RunUntilDone(manager->LoadAsync());
        if (c.Elsewhere)
            c.Elsewhere(f, *manager);
        if (c.Here)
            c.Here(f, *manager);
        RunUntilDone(c.Saving(*manager));

        EXPECT_EQ(Describe(manager->Presets().Items()), QString::fromLatin1(c.Expected));
        EXPECT_EQ(f.FileContent(), QString::fromLatin1(c.Expected));
        EXPECT_TRUE(f.Notifier->Messages.isEmpty());
    }
}

TEST(PresetManagerMerge, TwoManagersOverOneFileEachKeepTheOthersChanges)
{
    EphemerisFixture f;
    auto first = f.MakeManager();
    auto second = f.MakeManager();
    RunUntilDone(first->LoadAsync());
    RunUntilDone(second->LoadAsync());

    RunUntilDone(first->AddPresetAsync(Ephemeris("A0")));
    RunUntilDone(second->AddPresetAsync(Ephemeris("B0")));
    RunUntilDone(first->SetDefaultPreset(Named(*first, "A")));
    RunUntilDone(second->DeletePresetAsync(Named(*second, "B")));
    EXPECT_EQ(f.FileContent(), QStringLiteral("A0*"));
    EXPECT_EQ(Describe(second->Presets().Items()), QStringLiteral("A0*"));

    RunUntilDone(first->AddPresetAsync(Ephemeris("C2")));
    EXPECT_EQ(Describe(first->Presets().Items()), QStringLiteral("A0* C2"));
    EXPECT_EQ(f.FileContent(), QStringLiteral("A0* C2"));
}

TEST(PresetManager, LoadDropsNullEntriesSortsAndKeepsEveryDefaultFlag)
{
    EphemerisFixture f;
    f.WriteFile(R"([{"Name":"b","ZodiacSystem":1,"IsDefault":true},null,)"
                R"({"Name":"a","IsDefault":true},{"Name":null}])");
    auto manager = f.MakeManager();
    RunUntilDone(manager->LoadAsync());
    EXPECT_EQ(Describe(manager->Presets().Items()), QStringLiteral("0 a0* b0*"));
    EXPECT_EQ(manager->GetDefaultPreset()->Name(), QStringLiteral("a"));
    // A second load is the same one.
    manager->Presets().Clear();
    RunUntilDone(manager->LoadAsync());
    EXPECT_TRUE(manager->Presets().IsEmpty());
}

TEST(PresetManager, AddAskedBeforeReplacingKeepsTheDefaultOrChangesNothing)
{
    EphemerisFixture f;
    f.Write(EphemerisPresets("P0* Q0"));
    auto manager = f.MakeManager();
    RunUntilDone(manager->LoadAsync());
    const QByteArray before = f.ReadFile();

    f.Prompt->Answers = {false};
    auto declined = Ephemeris("P1");
    declined->SetName(QStringLiteral("P"));
    RunUntilDone(manager->AddPresetAsync(declined));
    EXPECT_EQ(f.ReadFile(), before) << "a no saves nothing";
    EXPECT_EQ(Describe(manager->Presets().Items()), QStringLiteral("P0* Q0"));

    auto replacement = Ephemeris("P2");
    RunUntilDone(manager->AddPresetAsync(replacement));
    EXPECT_EQ(f.Prompt->Questions,
              QStringList(2, QStringLiteral("A preset with the same name already exists. Do you "
                                            "want to replace it?")));
    EXPECT_EQ(f.Prompt->Titles.value(0), QStringLiteral("Confirmation Required"));
    EXPECT_EQ(manager->Presets()[0], replacement);
    EXPECT_EQ(f.FileContent(), QStringLiteral("P2* Q0"));
}

TEST(PresetManager, RenameDeleteAndReplaceAskTheirQuestions)
{
    EphemerisFixture f;
    f.Write(EphemerisPresets("A0* B0 C0"));
    auto manager = f.MakeManager();
    RunUntilDone(manager->LoadAsync());

    // Renaming to its own name asks nothing and still saves.
    QFile::remove(f.FilePath());
    RunUntilDone(manager->RenamePreset(QStringLiteral("B"), Named(*manager, "B")));
    EXPECT_TRUE(f.Prompt->Questions.isEmpty());
    EXPECT_EQ(f.FileContent(), QStringLiteral("A0* B0 C0"));

    // Renaming onto the default takes its place and its default flag.
    RunUntilDone(manager->RenamePreset(QStringLiteral("A"), Named(*manager, "C")));
    EXPECT_EQ(f.FileContent(), QStringLiteral("A0* B0"));

    RunUntilDone(manager->DeletePresetAsync(Named(*manager, "A")));
    EXPECT_EQ(f.Prompt->Questions.last(), QStringLiteral("Delete the preset named A?"));
    EXPECT_EQ(manager->GetDefaultPreset(), nullptr) << "no other default is chosen";

    // Replacing a preset that is gone by the time the user said yes changes nothing.
    const QByteArray before = f.ReadFile();
    RunUntilDone(manager->ReplacePreset(Ephemeris("Z2")));
    EXPECT_EQ(f.Prompt->Questions.last(),
              QStringLiteral("Replace the preset named Z using the current settings?"));
    EXPECT_EQ(f.ReadFile(), before);

    auto replacement = Ephemeris("B2");
    RunUntilDone(manager->SetDefaultPreset(Named(*manager, "B")));
    RunUntilDone(manager->ReplacePreset(replacement));
    EXPECT_EQ(manager->GetDefaultPreset(), replacement);
    EXPECT_EQ(f.FileContent(), QStringLiteral("B2*"));
}

TEST(PresetManager, WithoutAPromptEveryQuestionCountsAsYes)
{
    EphemerisFixture f;
    f.Write(EphemerisPresets("A0"));
    auto manager = f.MakeManager(false);
    RunUntilDone(manager->LoadAsync());
    RunUntilDone(manager->DeletePresetAsync(Named(*manager, "A")));
    EXPECT_EQ(f.FileContent(), QString());
}

TEST(PresetManager, AFailedSaveIsReportedOnceAndKeepsTheChangeForTheNextSave)
{
    EphemerisFixture f;
    f.Write(EphemerisPresets("A0"));
    auto manager = f.MakeManager();
    RunUntilDone(manager->LoadAsync());
    const QByteArray before = f.ReadFile();

    f.FailWrites(true);
    RunUntilDone(manager->AddPresetAsync(Ephemeris("B1")));
    EXPECT_EQ(Describe(manager->Presets().Items()), QStringLiteral("A0 B1"));
    EXPECT_EQ(f.ReadFile(), before) << "the file is untouched";
    const auto entries = f.Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, Qv::Platform::LogLevel::Error);
    EXPECT_EQ(entries[0].Message, QStringLiteral("The preset collection could not be saved"));
    EXPECT_FALSE(entries[0].ErrorText.isEmpty());
    ASSERT_EQ(f.Notifier->Messages.size(), 1);
    EXPECT_TRUE(f.Notifier->Messages[0].startsWith(
        QStringLiteral("The preset changes could not be saved: ")));

    f.FailWrites(false);
    RunUntilDone(manager->SetDefaultPreset(Named(*manager, "A")));
    EXPECT_EQ(f.FileContent(), QStringLiteral("A0* B1"));
    EXPECT_EQ(f.Notifier->Messages.size(), 1);
}

TEST(PresetManager, AnUnwritableNameIsRefusedByNameAndHoldsUpNoLaterSave)
{
    EphemerisFixture f;
    f.Write(EphemerisPresets("A0"));
    auto manager = f.MakeManager(false);
    RunUntilDone(manager->LoadAsync());
    const QString broken = QStringLiteral("B") + QChar(0xD800);

    auto unwritable = Ephemeris(QStringLiteral("B1"));
    unwritable->SetName(broken);
    RunUntilDone(manager->AddPresetAsync(unwritable));
    RunUntilDone(manager->RenamePreset(broken, Named(*manager, "A")));
    EXPECT_EQ(Describe(manager->Presets().Items()), QStringLiteral("A0"));
    ASSERT_EQ(f.Notifier->Messages.size(), 2);
    EXPECT_TRUE(f.Notifier->Messages[0].contains(QStringLiteral("The preset '%1'").arg(broken)))
        << f.Notifier->Messages[0].toStdString();
    EXPECT_TRUE(f.Notifier->Messages[1].contains(QStringLiteral("The preset 'A'")))
        << f.Notifier->Messages[1].toStdString();

    RunUntilDone(manager->AddPresetAsync(Ephemeris(QStringLiteral("C2"))));
    EXPECT_EQ(f.FileContent(), QStringLiteral("A0 C2"));
    EXPECT_EQ(f.Notifier->Messages.size(), 2);
}

TEST(PresetManager, HandlersMayAskForTheDefaultWhileTheListChanges)
{
    EphemerisFixture f;
    f.Write(EphemerisPresets("B0 A0*"));
    auto manager = f.MakeManager();
    int calls = 0;
    QObject context;
    QObject::connect(&manager->Presets(), &Qv::Platform::ObservableListBase::Changed, &context,
                     [&] {
                         manager->GetDefaultPreset();
                         ++calls;
                     });
    RunUntilDone(manager->LoadAsync());
    auto b = Named(*manager, "B");
    QObject::connect(b.get(), &Qv::Controls::Contracts::IPreset::IsDefaultChanged, &context,
                     [&] { EXPECT_EQ(manager->GetDefaultPreset(0), nullptr); });
    RunUntilDone(manager->SetDefaultPreset(b));
    EXPECT_GT(calls, 0);
    EXPECT_EQ(manager->GetDefaultPreset(), b);
}

TEST(PresetManagerDefaults, EachCategoryHasItsOwnDefault)
{
    BodiesFixture f;
    auto manager = f.MakeManager();
    RunUntilDone(manager->LoadAsync());
    const auto make = [](const char *name, BodyListCategory category) {
        return std::make_shared<SelectableBodiesPreset>(QString::fromLatin1(name),
                                                        std::vector<std::int32_t>{0, 1}, category);
    };
    auto single = make("A", BodyListCategory::Single);
    auto natal = make("A", BodyListCategory::Natal);
    auto natal2 = make("N", BodyListCategory::Natal);
    auto chart = make("A", BodyListCategory::ChartNatal);
    for (const auto &p : {single, natal, natal2, chart})
        RunUntilDone(manager->AddPresetAsync(p));
    EXPECT_TRUE(f.Prompt->Questions.isEmpty()) << "one name in other categories asks nothing";
    EXPECT_EQ(manager->Presets().Count(), 4);

    RunUntilDone(manager->SetDefaultPreset(single));
    RunUntilDone(manager->SetDefaultPreset(natal));
    RunUntilDone(manager->SetDefaultPreset(chart));
    RunUntilDone(manager->SetDefaultPreset(natal2));
    struct Expectation
    {
        std::int32_t Category;
        std::shared_ptr<SelectableBodiesPreset> Default;
    };
    for (const Expectation &e : {Expectation{0, single}, Expectation{10, natal2},
                                 Expectation{12, chart}, Expectation{1, nullptr}}) {
        SCOPED_TRACE(e.Category);
        EXPECT_EQ(manager->GetDefaultPreset(e.Category), e.Default);
    }
    EXPECT_EQ(f.FileContent(), QStringLiteral("0/A* 10/A 12/A* 10/N*"));

    RunUntilDone(manager->ClearDefaultPreset(10));
    EXPECT_EQ(manager->GetDefaultPreset(10), nullptr);
    EXPECT_EQ(manager->GetDefaultPreset(12), chart);

    // Renaming onto a name of another category is no conflict.
    RunUntilDone(manager->RenamePreset(QStringLiteral("N"), single));
    EXPECT_TRUE(f.Prompt->Questions.isEmpty());
    EXPECT_EQ(manager->Presets().Count(), 4);

    RunUntilDone(manager->ClearDefaultPreset());
    EXPECT_EQ(manager->GetDefaultPreset(), nullptr);
    EXPECT_EQ(f.FileContent(), QStringLiteral("10/A 12/A 0/N 10/N"));
}

TEST(PresetManagerDefaults, ADefaultMovedElsewhereInOneCategoryLeavesTheOthersAlone)
{
    BodiesFixture f;
    const auto make = [](const char *name, std::int32_t category, bool isDefault) {
        auto p = std::make_shared<SelectableBodiesPreset>(QString::fromLatin1(name),
                                                          std::vector<std::int32_t>{3},
                                                          static_cast<BodyListCategory>(category));
        p->SetIsDefault(isDefault);
        return p;
    };
    f.Write({make("A", 0, true), make("B", 0, false), make("A", 1, false), make("B", 1, true)});
    auto manager = f.MakeManager();
    RunUntilDone(manager->LoadAsync());
    f.Write({make("A", 0, false), make("B", 0, true), make("A", 1, false), make("B", 1, true)});
    // Here the default of category 1 moves to A before the save.
    RunUntilDone(manager->SetDefaultPreset(
        manager->Presets()[0]->CategoryId() == 1 ? manager->Presets()[0] : manager->Presets()[1]));
    EXPECT_EQ(f.FileContent(), QStringLiteral("0/A 1/A* 0/B* 1/B"));
}

TEST(PresetManager, ASaveBeforeAnyLoadAddsWhatTheFileHolds)
{
    EphemerisFixture f;
    f.Write(EphemerisPresets("A0* B1"));
    auto manager = f.MakeManager();
    RunUntilDone(manager->AddPresetAsync(Ephemeris("C2")));
    EXPECT_EQ(Describe(manager->Presets().Items()), QStringLiteral("A0* B1 C2"));
    EXPECT_EQ(f.FileContent(), QStringLiteral("A0* B1 C2"));
}

namespace {

// Fails the first load, then reads an in-memory list.
class FlakyStorage final : public IPresetStorage<EphemerisPreset>
{
public:
    QCoro::Task<void> SaveAsync(PresetList presets) override
    {
        Saved = std::move(presets);
        co_return;
    }
    QCoro::Task<PresetList> LoadAsync() override
    {
        ++Loads;
        if (Loads == 1)
            throw Qv::Platform::IOError(QStringLiteral("The device is not ready."));
        co_return EphemerisPresets("A0");
    }
    QCoro::Task<std::optional<PresetList>> ReadCurrentAsync() override { co_return std::nullopt; }
    QByteArray ContentOf(const EphemerisPreset &preset) override { return preset.Name().toUtf8(); }
    int Loads = 0;
    PresetList Saved;
};

} // namespace

TEST(PresetManager, AFailedLoadReachesTheCallerAndTheNextLoadTriesAgain)
{
    auto storage = std::make_shared<FlakyStorage>();
    PresetManager<EphemerisPreset> manager(storage);
    EXPECT_THROW(RunUntilDone(manager.LoadAsync()), Qv::Platform::IOError);
    RunUntilDone(manager.LoadAsync());
    RunUntilDone(manager.LoadAsync());
    EXPECT_EQ(storage->Loads, 2);
    EXPECT_EQ(Describe(manager.Presets().Items()), QStringLiteral("A0"));
}
