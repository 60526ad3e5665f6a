#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.AppServices.SwissEph/Presets/SelectableBodiesPreset.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::AppServices::SwissEph::Presets;
using namespace Qv::SwissEphemeris;

TEST(PresetModels, AnnounceOnlyRealChangesByPropertyName)
{
    auto paris = std::make_shared<Location>(QStringLiteral("Paris"), QStringLiteral("Europe/Paris"),
                                            48.85, 2.35, 115);
    EphemerisPreset preset(QString(), paris, ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                           ReferencePlane::Ecliptic);
    QSignalSpy names(&preset, &Qv::Controls::Contracts::IPreset::PropertyChanged);

    struct Step
    {
        const char *Name;
        std::function<void()> Change;
        QString Announced; // empty: nothing
    };
    const Step steps[] = {
        {"null to empty name", [&] { preset.SetName(QStringLiteral("")); },
         EphemerisPreset::NameProperty},
        {"same empty name", [&] { preset.SetName(QStringLiteral("")); }, {}},
        {"same location object", [&] { preset.SetLocation(paris); }, {}},
        {"an equal copy is another location",
         [&] { preset.SetLocation(std::make_shared<Location>(*paris)); },
         EphemerisPreset::LocationProperty},
        {"same zodiac", [&] { preset.SetZodiacSystem(ZodiacSystem::Tropical); }, {}},
        {"other origin", [&] { preset.SetCoordinateOrigin(CoordinateOrigin::Topocentric); },
         EphemerisPreset::CoordinateOriginProperty},
        {"other plane", [&] { preset.SetReferencePlane(ReferencePlane::Equatorial); },
         EphemerisPreset::ReferencePlaneProperty},
        {"default set", [&] { preset.SetIsDefault(true); }, EphemerisPreset::IsDefaultProperty},
        {"default set again", [&] { preset.SetIsDefault(true); }, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Name);
        names.clear();
        step.Change();
        if (step.Announced.isEmpty()) {
            EXPECT_EQ(names.count(), 0);
        } else {
            ASSERT_EQ(names.count(), 1);
            EXPECT_EQ(names[0][0].toString(), step.Announced);
        }
    }
}

TEST(PresetModels, ABodySelectionKeepsItsNumbersAndDerivesItsCategoryId)
{
    SelectableBodiesPreset preset(QStringLiteral("Inner"), {5, 0, 3});
    EXPECT_EQ(preset.Category(), BodyListCategory::Single);
    EXPECT_EQ(preset.BodyNumbers(), (std::vector<std::int32_t>{5, 0, 3}));
    QSignalSpy category(&preset, &SelectableBodiesPreset::CategoryChanged);
    preset.SetCategory(BodyListCategory::Natal);
    preset.SetCategory(BodyListCategory::Natal);
    EXPECT_EQ(category.count(), 1);
    EXPECT_EQ(preset.CategoryId(), 10);
}
