#include "PresetFakes.h"

#include <Qv.AppServices.Core/Presets/PresetServiceCollectionExtensions.h>
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qv::AppServices::Core::Presets;
using namespace Qv::AppServices::SwissEph::Presets;
using namespace Qv::Platform;
using namespace Qv::TestSupport;

TEST(PresetRegistration, RegistersOneStorageAndManagerPerListInTheChosenFolder)
{
    QTemporaryDir dir;
    ServiceContainer services;
    auto appData = std::make_shared<Qv::Infrastructure::AppDataService>(
        QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), dir.path());
    services.AddInstance<Qv::Infrastructure::IAppDataService>(appData);
    auto sink = std::make_shared<CapturingLogSink>();
    services.AddInstance(std::make_shared<LoggerFactory>(
        std::vector<std::shared_ptr<spdlog::sinks::sink>>{sink}, LogLevel::Warning));
    auto notifier = std::make_shared<PresetTesting::RecordingNotifier>();
    services.AddInstance<IPresetSaveErrorNotifier>(notifier);

    PresetServiceCollectionExtensions::AddPresetManager<EphemerisPreset>(
        services, QStringLiteral("EphemerisPresets"),
        SharedPresetSerialization::ListContract<EphemerisPreset>(), true);
    PresetServiceCollectionExtensions::AddPresetManager<SelectableBodiesPreset>(
        services, QStringLiteral("SelectableBodiesPresets"),
        SharedPresetSerialization::ListContract<SelectableBodiesPreset>(), false);

    auto ephemeris
        = services.GetRequiredService<Qv::Controls::Contracts::IPresetManager<EphemerisPreset>>();
    EXPECT_EQ(
        ephemeris,
        services.GetRequiredService<Qv::Controls::Contracts::IPresetManager<EphemerisPreset>>());
    auto storage = std::dynamic_pointer_cast<JsonFilePresetStorage<SelectableBodiesPreset>>(
        services.GetRequiredService<IPresetStorage<SelectableBodiesPreset>>());
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->FilePath(),
              QDir(dir.filePath("Orvane")).filePath("SelectableBodiesPresets.json"));

    // A folder standing where the file should be makes the save fail: the manager logs under
    // its list's category and tells the registered notifier.
    QDir(dir.path()).mkpath(QStringLiteral("ZuZiva/EphemerisPresets.json"));
    RunUntilDone(ephemeris->AddPresetAsync(std::make_shared<EphemerisPreset>(
        QStringLiteral("A"), nullptr, Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic)));
    const auto errors = sink->Entries();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().Category,
              QStringLiteral("Qv.AppServices.Core.PresetManager.EphemerisPresets"));
    EXPECT_EQ(errors.back().Message, QStringLiteral("The preset collection could not be saved"));
    EXPECT_EQ(notifier->Messages.size(), 1);
    EXPECT_EQ(ephemeris->Presets().Count(), 1);
}
