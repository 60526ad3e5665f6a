#pragma once

#include <Qv.AppShell.Models/DefaultSettingsModelBase.h>

namespace Orvane::App {

// The workspace's default settings until the program's own settings model (with its time
// stepping) is in the tree: the shell's six values only.
class StandInDefaultSettings final : public Qv::AppShell::Models::DefaultSettingsModelBase
{
public:
    StandInDefaultSettings() = default;
    StandInDefaultSettings(const StandInDefaultSettings &other) = default;
    StandInDefaultSettings &operator=(const StandInDefaultSettings &other) = default;
};

} // namespace Orvane::App
