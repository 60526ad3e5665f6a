#pragma once

#include "IConfirmationPrompt.h"
#include "IPresetSaveErrorNotifier.h"
#include "JsonFilePresetStorage.h"
#include "PresetManager.h"

#include <Qv.Platform/ServiceContainer.h>

namespace Qv::AppServices::Core::Presets {

// Registration of a preset list's storage and manager in the service container.
class PresetServiceCollectionExtensions final
{
public:
    PresetServiceCollectionExtensions() = delete;

    // Registers a JsonFilePresetStorage of T for "<listName>.json" (in the shared folder when
    // shared is set) as the single IPresetStorage<T>, then the manager over it.
    template<typename T>
    static Platform::ServiceContainer &
    AddPresetManager(Platform::ServiceContainer &services, const QString &listName,
                     Infrastructure::JsonContract<std::vector<std::shared_ptr<T>>> contract,
                     bool shared)
    {
        services.AddSingleton<IPresetStorage<T>>(
            [listName, contract, shared](Platform::ServiceContainer &c) {
                auto appData = c.GetRequiredService<Infrastructure::IAppDataService>();
                return std::make_shared<JsonFilePresetStorage<T>>(
                    listName, *appData, contract, shared,
                    CreateLogger(c, QStringLiteral("JsonFilePresetStorage"), listName));
            });
        return AddPresetManagerOverStorage<T>(services, listName);
    }

    // Registers the single IPresetManager<T> over the registered IPresetStorage<T>, with the
    // container's confirmation prompt and save-error notifier when there are any.
    template<typename T>
    static Platform::ServiceContainer &
    AddPresetManagerOverStorage(Platform::ServiceContainer &services, const QString &listName)
    {
        services.AddSingleton<Controls::Contracts::IPresetManager<T>>(
            [listName](Platform::ServiceContainer &c) {
                return std::make_shared<PresetManager<T>>(
                    c.GetRequiredService<IPresetStorage<T>>(), c.GetService<IConfirmationPrompt>(),
                    CreateLogger(c, QStringLiteral("PresetManager"), listName),
                    c.GetService<IPresetSaveErrorNotifier>());
            });
        return services;
    }

    // A logger of the category "Qv.AppServices.Core.<typeName>.<listName>" from the container's
    // logger factory.
    static Platform::Logger CreateLogger(Platform::ServiceContainer &services,
                                         const QString &typeName, const QString &listName);
};

} // namespace Qv::AppServices::Core::Presets
