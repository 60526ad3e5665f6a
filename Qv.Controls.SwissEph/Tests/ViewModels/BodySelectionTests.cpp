#include "BodyNumbers.h"

#include <Qv.AppServices.Core/TestSupport/ScriptedStudyDialogService.h>
#include <Qv.Controls.Contracts/TestSupport/InMemoryPresetManager.h>
#include <Qv.Controls.SwissEph/ViewModels/BodyGroupCatalog.h>
#include <Qv.Controls.SwissEph/ViewModels/BodySelectionFacet.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Controls::SwissEph::ViewModels;
using Qv::AppServices::SwissEph::Presets::BodyListCategory;
using Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::BodyType;
using Qv::SwissEphemeris::GeoEphemerisBodies;
using Qv::SwissEphemeris::HelioEphemerisBodies;
using StudyTesting::Earth;
using StudyTesting::Moon;
using StudyTesting::Sun;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int Mercury = 2;
constexpr int Jupiter = 5;
constexpr int Chiron = 15;

// A body list of a study: the model's list, a facet over it, the geocentric bodies offered.
struct BodyList
{
    explicit BodyList(BodyListCategory category = BodyListCategory::Single)
        : Facet([this] { return Locked; }, Presets, category, ModelBodies, Dialogs,
                [this] { ++Callbacks; })
    {
        Facet.Populate(GeoEphemerisBodies().Bodies());
    }

    void Tick(int number, bool selected = true)
    {
        for (const auto &item : *Facet.Items()) {
            if (item->Body().Nbr() == number)
                item->SetIsSelected(selected);
        }
    }
    std::vector<int> Ticked() const
    {
        std::vector<int> numbers;
        for (const auto &item : *Facet.Items()) {
            if (item->IsSelected())
                numbers.push_back(item->Body().Nbr());
        }
        return numbers;
    }
    std::vector<int> Model() const
    {
        std::vector<int> numbers;
        for (const Body &body : ModelBodies)
            numbers.push_back(body.Nbr());
        return numbers;
    }
    bool Offers(int number) const
    {
        const auto &items = Facet.Items()->Items();
        return std::any_of(items.begin(), items.end(),
                           [number](const auto &item) { return item->Body().Nbr() == number; });
    }

    bool Locked = false;
    int Callbacks = 0;
    std::vector<Body> ModelBodies;
    std::shared_ptr<Qv::TestSupport::InMemoryPresetManager<SelectableBodiesPreset>> Presets
        = std::make_shared<Qv::TestSupport::InMemoryPresetManager<SelectableBodiesPreset>>();
    std::shared_ptr<Qv::TestSupport::ScriptedStudyDialogService> Dialogs
        = std::make_shared<Qv::TestSupport::ScriptedStudyDialogService>();
    BodySelectionFacet Facet;
};

} // namespace

TEST(BodyGroupCatalog, NamesTheGroupsAndExpandsOnlyThePlanetsByDefault)
{
    EXPECT_EQ(BodyGroupCatalog::DisplayName(-1), "Other");
    EXPECT_EQ(BodyGroupCatalog::DisplayName(0), "Diurnal Angles");
    EXPECT_EQ(BodyGroupCatalog::DisplayName(8), "Mean Lunar Axis");
    for (int type : {-1, 0, 1, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(BodyGroupCatalog::CreateGroup(type)->IsExpanded(), type == 1);
        EXPECT_TRUE(BodyGroupCatalog::CreateGroup(type, true)->IsExpanded());
    }
    EXPECT_EQ(BodyGroupCatalog::CreateGroup(8)->AutomationId(), "MeanLunarAxisBodyGroup");

    EXPECT_THAT([] { BodyGroupCatalog::DisplayName(2); },
                testing::ThrowsMessage<Qv::Platform::ArgumentOutOfRangeError>(
                    testing::StrEq("BodyType.2 has no group header in BodyGroupCatalog.")));
    EXPECT_THAT([] { BodyGroupCatalog::DisplayName(127); },
                testing::ThrowsMessage<Qv::Platform::ArgumentOutOfRangeError>(
                    testing::StrEq("BodyType.Undefined has no group header in BodyGroupCatalog.")));
}

TEST(BodySelectionFacet, SetsAsideBodiesTheNewOriginDoesNotOfferUntilTheyReturn)
{
    BodyList list;
    for (int number : {Sun, Moon, Chiron})
        list.Tick(number);
    list.Facet.Activate();

    list.Facet.Populate(HelioEphemerisBodies().Bodies());
    EXPECT_THAT(list.Ticked(), ElementsAre(Earth, Chiron));
    EXPECT_THAT(list.Facet.SetAsideNumbers(), ElementsAre(Moon));
    EXPECT_THAT(list.Model(), ElementsAre(Earth, Chiron));

    list.Facet.Populate(GeoEphemerisBodies().Bodies());
    EXPECT_THAT(list.Ticked(), ElementsAre(Moon, Sun, Chiron)) << "in the offered order";
    EXPECT_FALSE(list.Offers(Earth));
    EXPECT_THAT(list.Facet.SetAsideNumbers(), IsEmpty());
}

TEST(BodySelectionFacet, AChangeOfSelectionForgetsWhatWasSetAside)
{
    BodyList list;
    for (int number : {Sun, Moon, Chiron})
        list.Tick(number);
    list.Facet.Activate();
    list.Facet.Populate(HelioEphemerisBodies().Bodies());
    list.Tick(Chiron, false);
    EXPECT_THAT(list.Facet.SetAsideNumbers(), IsEmpty());

    list.Facet.Populate(GeoEphemerisBodies().Bodies());
    EXPECT_THAT(list.Ticked(), ElementsAre(Sun));
}

TEST(BodySelectionFacet, CallsBackOncePerChangeOnceActive)
{
    BodyList list;
    list.Tick(Sun);
    EXPECT_EQ(list.Callbacks, 0) << "inactive";
    EXPECT_THAT(list.Model(), IsEmpty());
    list.Facet.Activate();

    list.Tick(Moon);
    EXPECT_EQ(list.Callbacks, 1);
    EXPECT_THAT(list.Model(), ElementsAre(Moon, Sun));
    list.Facet.Populate(HelioEphemerisBodies().Bodies());
    EXPECT_EQ(list.Callbacks, 2) << "a rebuild calls back once";

    list.Facet.ApplyPreset(SelectableBodiesPreset(QStringLiteral("p"), {Mercury, Jupiter, Chiron}));
    EXPECT_EQ(list.Callbacks, 2 + 4) << "Earth off, Mercury, Jupiter and Chiron on";

    list.Facet.Dispose();
    EXPECT_EQ(list.Facet.Items()->Count(), 0);
    EXPECT_FALSE(list.Facet.IsActive());
}

TEST(SelectableBodiesPresets, ApplyingSelectsTheOfferedBodiesOrTheirStandIns)
{
    struct Case
    {
        const char *Name;
        bool Heliocentric;
        std::vector<std::int32_t> Preset;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {"the Sun becomes the Earth", true, {Sun, Mercury}, {Mercury, Earth}},
        {"the Earth becomes the Sun", false, {Earth, Jupiter}, {Sun, Jupiter}},
        {"bodies not offered are skipped", true, {Moon, Chiron}, {Chiron}},
        {"an empty preset clears", false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        BodyList list;
        if (c.Heliocentric)
            list.Facet.Populate(HelioEphemerisBodies().Bodies());
        list.Tick(Moon);
        list.Tick(Earth);
        list.Facet.ApplyPreset(SelectableBodiesPreset(QStringLiteral("p"), c.Preset));
        EXPECT_EQ(list.Ticked(), c.Expected);
    }
}

TEST(SelectableBodiesPresets, CaptureTheTickedNumbersInOrderUnderTheListsCategory)
{
    BodyList list(BodyListCategory::DualInner);
    const GeoEphemerisBodies geo;
    list.Facet.Populate(
        {geo.GetBody(Moon), geo.GetBody(Jupiter), HelioEphemerisBodies().GetBody(Earth)});
    for (int number : {Jupiter, Moon, Earth})
        list.Tick(number);
    list.Dialogs->Names << QStringLiteral("Mine") << QStringLiteral("Mine");

    Qv::TestSupport::RunUntilDone(list.Facet.PresetCommands()->NewCmd()->ExecuteAsync());
    ASSERT_EQ(list.Presets->Presets().Count(), 1);
    const auto preset = list.Presets->Presets().At(0);
    EXPECT_EQ(preset->Name(), "Mine");
    EXPECT_THAT(preset->BodyNumbers(), ElementsAre(Moon, Jupiter, Earth));
    EXPECT_EQ(preset->Category(), BodyListCategory::DualInner);
    EXPECT_FALSE(preset->IsDefault());
}

TEST(SelectableBodiesPresets, TheFacetListsOnlyItsCategoryAndHearsOfEveryChange)
{
    BodyList list(BodyListCategory::DualInner);
    QSignalSpy presetsChanged(&list.Facet, &BodySelectionFacet::PresetsChanged);
    Qv::TestSupport::RunUntilDone(
        list.Presets->AddPresetAsync(std::make_shared<SelectableBodiesPreset>(
            QStringLiteral("Outer"), std::vector<std::int32_t>{Sun}, BodyListCategory::DualOuter)));
    Qv::TestSupport::RunUntilDone(list.Presets->AddPresetAsync(
        std::make_shared<SelectableBodiesPreset>(QStringLiteral("Inner"),
                                                 std::vector<std::int32_t>{Moon},
                                                 BodyListCategory::DualInner)));
    EXPECT_EQ(presetsChanged.count(), 2);
    ASSERT_EQ(list.Facet.Presets().size(), 1u);
    EXPECT_EQ(list.Facet.Presets().front()->Name(), "Inner");
}

TEST(SelectableBodiesPresets, CommandsAreUnavailableWhileTheOwnerIsLocked)
{
    BodyList list;
    auto *commands = list.Facet.PresetCommands();
    QSignalSpy asked(commands->NewCmd(), &Qv::Platform::ICommand::CanExecuteChanged);
    EXPECT_TRUE(commands->NewCmd()->CanExecute());
    list.Locked = true;
    list.Facet.NotifySelectionCommandsCanExecuteChanged();
    EXPECT_EQ(asked.count(), 1) << "bound menus are told to ask again";
    EXPECT_FALSE(commands->NewCmd()->CanExecute());
    EXPECT_FALSE(commands->DeleteCmd()->CanExecute());
}
