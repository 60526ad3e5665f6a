#pragma once

#include "Interfaces/IDefaultSettingsService.h"

#include <Qv.Infrastructure/IAppDataService.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/Logger.h>

#include <QDir>

#include <mutex>

namespace Qv::AppShell::Services {

// Keeps the application default settings in "DefaultSettings.json" of the per-user folder. The
// file is read at most once per process; a missing or unusable file gives the built-in
// defaults, a stored file without a location gets the default location.
template<typename TSettings>
class DefaultSettingsServiceBase : public Interfaces::IDefaultSettingsService<TSettings>
{
    static_assert(std::is_base_of_v<Models::DefaultSettingsModelBase, TSettings>);
    static_assert(std::is_default_constructible_v<TSettings>);

public:
    static constexpr const char *FileName = "DefaultSettings.json";

    // files and clock replace the real file system and time (tests make them fail).
    DefaultSettingsServiceBase(Infrastructure::IAppDataService &dataFolders,
                               Infrastructure::JsonContract<TSettings> contract,
                               Platform::Logger logger = {},
                               std::shared_ptr<Infrastructure::IFileOperations> files
                               = Infrastructure::IFileOperations::System(),
                               std::shared_ptr<Platform::IClock> clock
                               = Platform::SystemClock::Instance())
        : m_Logger(logger)
        , m_Store(QDir(dataFolders.UserDataFolder()).filePath(QString::fromLatin1(FileName)),
                  std::move(contract), std::move(logger), std::move(files), std::move(clock))
    { }

    std::shared_ptr<TSettings> GetSettings() override
    {
        const std::lock_guard lock(m_Lock);
        if (m_Settings)
            return m_Settings;
        std::optional<TSettings> stored = m_Store.Load();
        if (!stored) {
            m_Settings = std::make_shared<TSettings>();
            return m_Settings;
        }
        auto settings = std::make_shared<TSettings>(std::move(*stored));
        if (!settings->Location()) {
            m_Logger.LogWarning(QString::fromLatin1(FileName)
                                + QStringLiteral(" holds no Location; using the default location "
                                                 "in its place"));
            settings->SetLocation(TSettings().Location());
        }
        m_Settings = std::move(settings);
        return m_Settings;
    }

    QCoro::Task<void> SaveAsync() override
    {
        std::shared_ptr<TSettings> settings;
        {
            const std::lock_guard lock(m_Lock);
            settings = m_Settings;
        }
        if (!settings)
            co_return;
        auto saving = m_Store.SaveAsync(*settings);
        co_await std::move(saving);
    }

    const QString &FilePath() const { return m_Store.FilePath(); }

private:
    Platform::Logger m_Logger;
    Infrastructure::JsonFileStore<TSettings> m_Store;
    std::mutex m_Lock;
    std::shared_ptr<TSettings> m_Settings;
};

} // namespace Qv::AppShell::Services
