#include "PresetFakes.h"

#include <Qv.AppServices.Core/IStudyDialogService.h>
#include <Qv.AppServices.Core/Presets/JsonFilePresetStorage.h>
#include <Qv.AppServices.Core/Presets/PresetCommandManagerBase.h>
#include <Qv.AppServices.Core/Presets/PresetCommandSet.h>
#include <Qv.AppServices.Core/Presets/PresetManager.h>
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>

using namespace Qv::AppServices::Core;
using namespace Qv::AppServices::Core::Presets;
using namespace Qv::AppServices::SwissEph::Presets;
using namespace Qv::Controls::Contracts;
using namespace Qv::TestSupport;
using namespace PresetTesting;
using namespace std::chrono_literals;

namespace {

// Answers the name dialog from a script; while a pause is set it stays open that long.
class ScriptedDialogs final : public IStudyDialogService
{
public:
    QCoro::Task<QString> ShowNameEntryDialogAsync() override { return Answer(QString()); }
    QCoro::Task<QString> ShowNameEntryDialogAsync(QString initialName) override
    {
        return Answer(std::move(initialName));
    }
    QCoro::Task<std::optional<QString>> ShowSaveFileDialogAsync(QString, QString, QString, QString,
                                                                QStringList, QStringList,
                                                                QStringList) override
    {
        co_return std::nullopt;
    }

    QStringList Names;
    QStringList InitialNames;
    Qv::TestSupport::FakeClock *Clock = nullptr;

private:
    QCoro::Task<QString> Answer(QString initial)
    {
        InitialNames.push_back(initial);
        if (Clock)
            co_await Clock->Delay(100ms);
        co_return Names.isEmpty() ? QString() : Names.takeFirst();
    }
};

// One body list: its selection, its category and its lock.
class BodyListCommands final : public PresetCommandManagerBase<SelectableBodiesPreset>
{
public:
    using PresetCommandManagerBase::PresetCommandManagerBase;

    bool IsLocked() const override { return Locked; }
    std::optional<std::int32_t> DefaultCategoryId() const override { return Category; }
    PresetPtr CapturePreset(const QString &name) override
    {
        if (!Category)
            return nullptr;
        std::vector<std::int32_t> numbers = Selection;
        std::sort(numbers.begin(), numbers.end());
        return std::make_shared<SelectableBodiesPreset>(name, numbers,
                                                        static_cast<BodyListCategory>(*Category));
    }
    void ApplyPreset(const SelectableBodiesPreset &preset) override
    {
        Selection = preset.BodyNumbers();
    }

    bool Locked = false;
    std::optional<std::int32_t> Category = 10;
    std::vector<std::int32_t> Selection{4, 0, 1};
};

class PresetCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Storage = std::make_shared<JsonFilePresetStorage<SelectableBodiesPreset>>(
            QStringLiteral("SelectableBodiesPresets"), m_AppData,
            SharedPresetSerialization::ListContract<SelectableBodiesPreset>(), false);
        m_Manager = std::make_shared<PresetManager<SelectableBodiesPreset>>(m_Storage, m_Prompt);
        RunUntilDone(m_Manager->LoadAsync());
        m_Owner = std::make_shared<BodyListCommands>(m_Manager, m_Dialogs);
        m_Commands = std::make_unique<PresetCommandSet<SelectableBodiesPreset>>(m_Owner);
    }

    std::shared_ptr<SelectableBodiesPreset> Add(const char *name, std::int32_t category,
                                                bool isDefault = false)
    {
        auto p = std::make_shared<SelectableBodiesPreset>(QString::fromLatin1(name),
                                                          std::vector<std::int32_t>{2, 3},
                                                          static_cast<BodyListCategory>(category));
        RunUntilDone(m_Manager->AddPresetAsync(p));
        if (isDefault)
            RunUntilDone(m_Manager->SetDefaultPreset(p));
        return p;
    }

    bool FileExists() const { return QFile::exists(m_Storage->FilePath()); }

    QTemporaryDir m_Dir;
    Qv::Infrastructure::AppDataService m_AppData{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"),
                                                 m_Dir.path()};
    std::shared_ptr<ScriptedPrompt> m_Prompt = std::make_shared<ScriptedPrompt>();
    std::shared_ptr<ScriptedDialogs> m_Dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<JsonFilePresetStorage<SelectableBodiesPreset>> m_Storage;
    std::shared_ptr<PresetManager<SelectableBodiesPreset>> m_Manager;
    std::shared_ptr<BodyListCommands> m_Owner;
    std::unique_ptr<PresetCommandSet<SelectableBodiesPreset>> m_Commands;
};

} // namespace

TEST_F(PresetCommands, NewAddsTheCapturedSelectionUnderTheEnteredName)
{
    for (const char *cancelled : std::initializer_list<const char *>{"", nullptr}) {
        SCOPED_TRACE(cancelled ? "empty name" : "cancelled");
        m_Dialogs->Names = {cancelled ? QString::fromLatin1(cancelled) : QString()};
        RunUntilDone(m_Commands->NewCmd()->ExecuteAsync());
        EXPECT_TRUE(m_Manager->Presets().IsEmpty());
        EXPECT_FALSE(FileExists()) << "nothing is written";
    }

    m_Dialogs->Names = {QStringLiteral("Mine")};
    RunUntilDone(m_Commands->NewCmd()->ExecuteAsync());
    ASSERT_EQ(m_Manager->Presets().Count(), 1);
    const auto &preset = m_Manager->Presets()[0];
    EXPECT_EQ(preset->Name(), QStringLiteral("Mine"));
    EXPECT_EQ(preset->BodyNumbers(), (std::vector<std::int32_t>{0, 1, 4}));
    EXPECT_EQ(preset->Category(), BodyListCategory::Natal);
    EXPECT_TRUE(FileExists());

    // An owner that captures nothing adds nothing.
    m_Owner->Category.reset();
    m_Dialogs->Names = {QStringLiteral("Other")};
    RunUntilDone(m_Commands->NewCmd()->ExecuteAsync());
    EXPECT_EQ(m_Manager->Presets().Count(), 1);
}

TEST_F(PresetCommands, RenamePrefillsTheNameAndTheSameNameSavesWithoutAQuestion)
{
    auto preset = Add("Inner", 10);
    QFile::remove(m_Storage->FilePath());
    m_Dialogs->Names = {QStringLiteral("Inner")};
    RunUntilDone(m_Commands->RenameCmd()->ExecuteAsync(ToCommandParameter(preset)));
    EXPECT_EQ(m_Dialogs->InitialNames, QStringList{QStringLiteral("Inner")});
    EXPECT_TRUE(m_Prompt->Questions.isEmpty());
    EXPECT_TRUE(FileExists());

    m_Dialogs->Names = {QStringLiteral("Outer")};
    RunUntilDone(m_Commands->RenameCmd()->ExecuteAsync(ToCommandParameter(preset)));
    EXPECT_EQ(preset->Name(), QStringLiteral("Outer"));

    // Without a preset nothing is asked.
    RunUntilDone(m_Commands->RenameCmd()->ExecuteAsync());
    EXPECT_EQ(m_Dialogs->InitialNames.size(), 2);
}

TEST_F(PresetCommands, ClearDefaultClearsTheOwnersCategoryOrEveryDefault)
{
    auto natal = Add("A", 10, true);
    auto single = Add("B", 0, true);
    RunUntilDone(m_Commands->ClearDefaultCmd()->ExecuteAsync());
    EXPECT_FALSE(natal->IsDefault());
    EXPECT_TRUE(single->IsDefault());

    m_Owner->Category.reset();
    RunUntilDone(m_Commands->ClearDefaultCmd()->ExecuteAsync());
    EXPECT_FALSE(single->IsDefault());
}

TEST_F(PresetCommands, ApplySetDefaultReplaceAndDeleteWorkOnTheGivenPreset)
{
    auto preset = Add("A", 10);
    const QVariant parameter = ToCommandParameter(preset);

    m_Commands->ApplyCmd()->Execute(parameter);
    EXPECT_EQ(m_Owner->Selection, (std::vector<std::int32_t>{2, 3}));

    RunUntilDone(m_Commands->SetDefaultCmd()->ExecuteAsync(parameter));
    EXPECT_EQ(m_Manager->GetDefaultPreset(10), preset);

    m_Owner->Selection = {7};
    RunUntilDone(m_Commands->ReplaceCmd()->ExecuteAsync(parameter));
    EXPECT_EQ(m_Prompt->Questions.last(),
              QStringLiteral("Replace the preset named A using the current settings?"));
    const auto replaced = m_Manager->GetDefaultPreset(10);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->BodyNumbers(), std::vector<std::int32_t>{7});

    m_Prompt->Answers = {false};
    RunUntilDone(m_Commands->DeleteCmd()->ExecuteAsync(ToCommandParameter(replaced)));
    EXPECT_EQ(m_Manager->Presets().Count(), 1);
    RunUntilDone(m_Commands->DeleteCmd()->ExecuteAsync(ToCommandParameter(replaced)));
    EXPECT_TRUE(m_Manager->Presets().IsEmpty());
}

TEST_F(PresetCommands, EveryCommandIsUnavailableWhileTheOwnerIsLocked)
{
    auto preset = Add("A", 10);
    const QVariant parameter = ToCommandParameter(preset);
    const std::vector<std::pair<const char *, Qv::Platform::ICommand *>> commands{
        {"New", m_Commands->NewCmd()},       {"ClearDefault", m_Commands->ClearDefaultCmd()},
        {"Apply", m_Commands->ApplyCmd()},   {"SetDefault", m_Commands->SetDefaultCmd()},
        {"Rename", m_Commands->RenameCmd()}, {"Replace", m_Commands->ReplaceCmd()},
        {"Delete", m_Commands->DeleteCmd()},
    };
    for (const bool locked : {true, false}) {
        m_Owner->Locked = locked;
        for (const auto &[name, command] : commands) {
            SCOPED_TRACE(std::string(name) + (locked ? " locked" : " unlocked"));
            EXPECT_EQ(command->CanExecute(parameter), !locked);
            EXPECT_EQ(command->CanExecute(), !locked);
        }
    }

    m_Owner->Locked = true;
    m_Dialogs->Names = {QStringLiteral("X")};
    for (const auto &[name, command] : commands)
        command->Execute(parameter);
    ProcessPendingEvents();
    EXPECT_TRUE(m_Dialogs->InitialNames.isEmpty());
    EXPECT_EQ(m_Manager->Presets().Count(), 1);
    EXPECT_EQ(m_Owner->Selection, (std::vector<std::int32_t>{4, 0, 1}));
}

TEST_F(PresetCommands, ARunningCommandCannotStartAgainButOthersMay)
{
    FakeClock clock;
    m_Dialogs->Clock = &clock;
    m_Dialogs->Names = {QStringLiteral("First"), QStringLiteral("Second")};
    auto preset = Add("A", 10);

    m_Commands->NewCmd()->Execute();
    EXPECT_FALSE(m_Commands->NewCmd()->CanExecute());
    m_Commands->NewCmd()->Execute();
    EXPECT_TRUE(m_Commands->SetDefaultCmd()->CanExecute(ToCommandParameter(preset)));
    clock.Advance(100ms);
    ProcessPendingEvents();

    EXPECT_EQ(m_Dialogs->InitialNames.size(), 1);
    EXPECT_TRUE(m_Commands->NewCmd()->CanExecute());
    EXPECT_EQ(m_Manager->Presets().Count(), 2);
}
