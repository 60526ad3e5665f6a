#include "ThemeSettingsService.h"

namespace Qv::Infrastructure {

using namespace Qv::Platform;

JsonContract<QString> ThemeSettingsService::ThemeContract()
{
    JsonContract<QString> contract;
    contract.Write = [](Json::JsonWriter &writer, const QString &name) {
        writer.String(name);
    };
    contract.Read = [](const Json::Value &value) {
        return Json::ReadString(value, "$");
    };
    contract.Options = {false, Json::NewLine::CrLf};
    return contract;
}

ThemeSettingsService::ThemeSettingsService(IAppDataService &appData, Logger logger,
                                           std::shared_ptr<IFileOperations> files,
                                           std::shared_ptr<IClock> clock)
    : m_Logger(logger)
    , m_Store(appData.GetThemeSettingsFilePath(), ThemeContract(), logger, std::move(files),
              std::move(clock))
{ }

QString ThemeSettingsService::LoadTheme()
{
    const auto stored = m_Store.Load();
    if (stored && *stored == QStringLiteral("Light"))
        return QStringLiteral("Light");
    return QStringLiteral("Dark");
}

QCoro::Task<void> ThemeSettingsService::SaveThemeAsync(QString themeName)
{
    std::exception_ptr failure;
    try {
        auto saving = m_Store.SaveAsync(std::move(themeName));
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        m_Logger.LogWarning(QStringLiteral("Theme setting could not be saved"), failure);
}

} // namespace Qv::Infrastructure
