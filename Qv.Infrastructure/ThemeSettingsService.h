#pragma once

#include "IAppDataService.h"
#include "JsonFileStore.h"

#include <Qv.Platform/Logger.h>

#include <QCoro/QCoroTask>

#include <QString>

namespace Qv::Infrastructure {

class IThemeSettingsService
{
public:
    virtual ~IThemeSettingsService() = default;
    // "Light" when the file holds exactly "Light", otherwise "Dark".
    virtual QString LoadTheme() = 0;
    // Writes the name; never fails (a failure is logged).
    virtual QCoro::Task<void> SaveThemeAsync(QString themeName) = 0;
};

// Remembers the light or dark choice in "ThemeSettings.json" as one compact JSON string.
class ThemeSettingsService final : public IThemeSettingsService
{
public:
    static inline const QString LoggerCategory
        = QStringLiteral("Qv.Infrastructure.ThemeSettingsService");

    explicit ThemeSettingsService(IAppDataService &appData, Qv::Platform::Logger logger = {},
                                  std::shared_ptr<IFileOperations> files
                                  = IFileOperations::System(),
                                  std::shared_ptr<Qv::Platform::IClock> clock
                                  = Qv::Platform::SystemClock::Instance());

    QString LoadTheme() override;
    QCoro::Task<void> SaveThemeAsync(QString themeName) override;

    // The theme file's form: the serializer's defaults (compact).
    static JsonContract<QString> ThemeContract();

private:
    Qv::Platform::Logger m_Logger;
    JsonFileStore<QString> m_Store;
};

} // namespace Qv::Infrastructure
