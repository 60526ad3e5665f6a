#include "GraphSettingsService.h"

#include <QDir>

namespace Qv::AppServices::SwissEph::Settings {

GraphSettingsService::GraphSettingsService(Infrastructure::IAppDataService &appData,
                                           Platform::Logger logger,
                                           std::shared_ptr<Infrastructure::IFileOperations> files,
                                           std::shared_ptr<Platform::IClock> clock)
    : IGraphSettingsService(
        GraphSettings(),
        std::make_shared<Infrastructure::JsonFileStore<GraphSettings>>(
            QDir(appData.UserDataFolder()).filePath(QString::fromLatin1(FileName)),
            GraphSettings::Contract(), logger, std::move(files), std::move(clock)),
        logger)
{ }

QString GraphSettingsService::DocumentDescription() const
{
    return QStringLiteral("graph settings");
}

void GraphSettingsService::Sanitize(GraphSettings &document) const
{
    if (!document.BodyColors())
        document.SetBodyColors(GraphSettings::CreateDefaultBodyColors());
    if (document.DefaultBodyColor().isNull())
        document.SetDefaultBodyColor(QString::fromLatin1(GraphSettings::DefaultColor));
}

GraphSettings GraphSettingsService::Clone(const GraphSettings &document) const
{
    GraphSettings copy;
    copy.CopyFrom(document);
    return copy;
}

} // namespace Qv::AppServices::SwissEph::Settings
