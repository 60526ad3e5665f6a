#include "PresetServiceCollectionExtensions.h"

namespace Qv::AppServices::Core::Presets {

Platform::Logger
PresetServiceCollectionExtensions::CreateLogger(Platform::ServiceContainer &services,
                                                const QString &typeName, const QString &listName)
{
    auto factory = services.GetRequiredService<Platform::LoggerFactory>();
    return factory->CreateLogger(QStringLiteral("Qv.AppServices.Core.") + typeName
                                 + QLatin1Char('.') + listName);
}

} // namespace Qv::AppServices::Core::Presets
