#pragma once

#include <Qv.Platform/Command.h>

namespace Qv::Controls::Contracts {

// The seven commands a presets menu binds. Those that take a preset expect it as a parameter
// made by ToCommandParameter.
class IPresetCommands
{
public:
    virtual ~IPresetCommands() = default;
    virtual Qv::Platform::AsyncCommand *NewCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *ClearDefaultCmd() const = 0;
    virtual Qv::Platform::Command *ApplyCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *SetDefaultCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *RenameCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *ReplaceCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *DeleteCmd() const = 0;
};

} // namespace Qv::Controls::Contracts
