#pragma once

#include <Qv.AppShell.Models/DefaultSettingsModelBase.h>

#include <QCoro/QCoroTask>

#include <memory>

namespace Qv::AppShell::Services::Interfaces {

// The application default settings, as the shell uses them without knowing their type.
class IDefaultSettingsServiceCore
{
public:
    virtual ~IDefaultSettingsServiceCore() = default;
    // Writes the settings GetSettings gave out, when it ever did; errors reach the caller.
    virtual QCoro::Task<void> SaveAsync() = 0;
};

template<typename TSettings>
class IDefaultSettingsService : public IDefaultSettingsServiceCore
{
public:
    // The same object every time once loaded; later edits go to it.
    virtual std::shared_ptr<TSettings> GetSettings() = 0;
};

} // namespace Qv::AppShell::Services::Interfaces
