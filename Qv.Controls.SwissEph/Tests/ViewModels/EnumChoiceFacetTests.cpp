#include <Qv.Controls.SwissEph/ViewModels/EnumChoiceFacet.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/TimeUnit.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Controls::SwissEph::ViewModels;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::TimeUnit;

namespace {

// A setting of the owner, with a switch that makes the owner refuse writes.
template<typename T>
struct Setting
{
    explicit Setting(T stored)
        : Stored(stored)
    { }

    T Stored;
    bool Refuses = false;
    int Callbacks = 0;
    QStringList Changes;

    std::unique_ptr<EnumChoiceFacet<T>> Facet(std::optional<std::vector<T>> offered = std::nullopt)
    {
        auto facet = std::make_unique<EnumChoiceFacet<T>>([this] { return Stored; },
                                                          [this](T value) {
                                                              if (!Refuses)
                                                                  Stored = value;
                                                          },
                                                          [this] { ++Callbacks; }, offered);
        QObject::connect(facet.get(), &Qv::Platform::ObservableObject::PropertyChanged, facet.get(),
                         [this](const QString &name) { Changes << name; });
        return facet;
    }
};

} // namespace

TEST(EnumChoiceFacet, ValueWritesThroughAnnouncesInOrderAndCallsBackOnARealChange)
{
    Setting<CoordinateOrigin> setting(CoordinateOrigin::Topocentric);
    auto facet = setting.Facet();
    EXPECT_EQ(facet->Name(), QStringLiteral("Topocentric"));
    EXPECT_TRUE(facet->OffersChoice());

    facet->SetValue(CoordinateOrigin::Topocentric);
    EXPECT_TRUE(setting.Changes.isEmpty());
    EXPECT_EQ(setting.Callbacks, 0);

    facet->SetValue(CoordinateOrigin::Heliocentric);
    EXPECT_EQ(setting.Stored, CoordinateOrigin::Heliocentric);
    EXPECT_EQ(setting.Changes,
              (QStringList{EnumChoiceFacetBase::ValueProperty, EnumChoiceFacetBase::NameProperty,
                           EnumChoiceFacetBase::SelectedItemProperty}));
    EXPECT_EQ(facet->SelectedItem()->Name(), QStringLiteral("Heliocentric"));
    EXPECT_EQ(setting.Callbacks, 1);
}

TEST(EnumChoiceFacet, AWriteTheOwnerRefusesIsAnnouncedWithoutACallback)
{
    Setting<CoordinateOrigin> setting(CoordinateOrigin::Geocentric);
    auto facet = setting.Facet();
    setting.Refuses = true;
    facet->SetValue(CoordinateOrigin::Heliocentric);
    EXPECT_EQ(setting.Changes,
              (QStringList{EnumChoiceFacetBase::ValueProperty, EnumChoiceFacetBase::NameProperty,
                           EnumChoiceFacetBase::SelectedItemProperty}));
    EXPECT_EQ(facet->Value(), CoordinateOrigin::Geocentric);
    EXPECT_EQ(facet->Name(), QStringLiteral("Geocentric"));
    EXPECT_EQ(setting.Callbacks, 0);
}

TEST(EnumChoiceFacet, OfferedValuesKeepTheSettingInRange)
{
    struct Case
    {
        const char *Name;
        TimeUnit Stored;
        std::vector<TimeUnit> Offered;
        TimeUnit Expected;
        int Items;
    };
    const std::vector<TimeUnit> hoursUp{TimeUnit::Hours, TimeUnit::Days, TimeUnit::Months,
                                        TimeUnit::Years};
    const Case cases[] = {
        {"a unit not offered is forced to the first", TimeUnit::Minutes, hoursUp, TimeUnit::Hours,
         4},
        {"an offered unit stays", TimeUnit::Days, hoursUp, TimeUnit::Days, 4},
        {"duplicates give one item",
         TimeUnit::Days,
         {TimeUnit::Days, TimeUnit::Days},
         TimeUnit::Days,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Setting<TimeUnit> setting(c.Stored);
        auto facet = setting.Facet(c.Offered);
        EXPECT_EQ(setting.Stored, c.Expected);
        EXPECT_EQ(facet->SelectedItem()->Value(), c.Expected);
        EXPECT_EQ(facet->ItemCount(), c.Items);
        EXPECT_EQ(facet->OffersChoice(), c.Items > 1);
        EXPECT_EQ(setting.Callbacks, 0) << "seeding calls no callback";
    }
}

TEST(EnumChoiceFacet, OfferingReplacesTheItemsAndRefusesAnEmptyList)
{
    Setting<CoordinateOrigin> setting(CoordinateOrigin::Topocentric);
    auto facet = setting.Facet();
    facet->Offer({CoordinateOrigin::Heliocentric});
    EXPECT_EQ(setting.Stored, CoordinateOrigin::Heliocentric);
    EXPECT_FALSE(facet->OffersChoice());
    EXPECT_THAT(setting.Changes,
                testing::IsSupersetOf({QString(EnumChoiceFacetBase::ItemsProperty),
                                       QString(EnumChoiceFacetBase::OffersChoiceProperty),
                                       QString(EnumChoiceFacetBase::NameProperty)}));

    EXPECT_THAT(
        [&] { facet->Offer({}); },
        testing::ThrowsMessage<Qv::Platform::ArgumentError>(testing::StrEq(
            "A CoordinateOrigin setting must offer at least one value; a dropdown with no items "
            "cannot present a choice.")));
    EXPECT_EQ(facet->ItemCount(), 1) << "a refused offer changes nothing";
}

TEST(EnumChoiceFacet, TrySelectAndRefreshFollowTheSetting)
{
    Setting<CoordinateOrigin> setting(CoordinateOrigin::Geocentric);
    auto facet
        = setting.Facet(std::vector{CoordinateOrigin::Geocentric, CoordinateOrigin::Topocentric});

    EXPECT_FALSE(facet->TrySelect(CoordinateOrigin::Heliocentric));
    EXPECT_TRUE(setting.Changes.isEmpty());
    EXPECT_EQ(facet->Value(), CoordinateOrigin::Geocentric);

    EXPECT_TRUE(facet->TrySelect(CoordinateOrigin::Topocentric));
    EXPECT_EQ(setting.Stored, CoordinateOrigin::Topocentric);

    setting.Changes.clear();
    facet->Refresh();
    EXPECT_EQ(setting.Changes, QStringList{EnumChoiceFacetBase::ValueProperty})
        << "Value is announced even when unchanged";

    setting.Stored = CoordinateOrigin::Heliocentric;
    facet->Refresh();
    EXPECT_EQ(facet->Name(), QStringLiteral("Heliocentric"));
    EXPECT_EQ(facet->SelectedItem(), nullptr) << "a value not offered selects no item";

    facet->SetSelectedItem(nullptr);
    EXPECT_EQ(setting.Stored, CoordinateOrigin::Heliocentric) << "none is ignored";
}

TEST(EnumItems, GetItemsListsEveryValueInDeclarationOrder)
{
    QStringList names;
    for (const auto &item : EnumItems::GetItems<TimeUnit>())
        names << item.Name();
    EXPECT_EQ(names, (QStringList{"Seconds", "Minutes", "Hours", "Days", "Months", "Years"}));
}
