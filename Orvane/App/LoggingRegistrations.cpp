#include "App.h"
#include "Registrations.h"

#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Infrastructure/FileLoggerProvider.h>

#include <QDir>

namespace Orvane::App::Registrations {

using Qv::Platform::ServiceContainer;

void AddLogging(ServiceContainer &services, const AppOptions &options)
{
    // Made before it is registered: the log's path comes from it.
    auto appData = std::make_shared<Qv::Infrastructure::AppDataService>(
        QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), options.LocalAppDataFolder);
    services.AddInstance<Qv::Infrastructure::IAppDataService>(appData);

    const QString logFolder = QDir(appData->UserDataFolder()).filePath(QStringLiteral("Logs"));
    QDir().mkpath(logFolder);
    auto logProvider = std::make_shared<Qv::Infrastructure::FileLoggerProvider>(
        QDir(logFolder).filePath(QStringLiteral("Orvane.log")), Qv::Platform::LogLevel::Warning,
        Qv::Infrastructure::FileLoggerProvider::DefaultMaxFileSize);
    services.AddInstance(logProvider);
    services.AddSingleton<Qv::Platform::LoggerFactory>([logProvider](ServiceContainer &) {
        return std::make_shared<Qv::Platform::LoggerFactory>(
            std::vector<std::shared_ptr<spdlog::sinks::sink>>{logProvider->Sink()},
            Qv::Platform::LogLevel::Warning);
    });
}

Qv::Platform::Logger LoggerOf(ServiceContainer &services, const QString &category)
{
    auto factory = services.GetService<Qv::Platform::LoggerFactory>();
    return factory ? factory->CreateLogger(category) : Qv::Platform::Logger();
}

} // namespace Orvane::App::Registrations
