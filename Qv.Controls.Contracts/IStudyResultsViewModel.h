#pragma once

#include <Qv.Platform/Command.h>

namespace Qv::Controls::Contracts::ViewModels {

// What a study's run controls show and drive: the run and unlock commands, the lock and the
// progress of the run.
class IStudyResultsViewModel
{
public:
    virtual ~IStudyResultsViewModel() = default;

    virtual Qv::Platform::AsyncCommand *GenerateCmd() const = 0;
    virtual Qv::Platform::Command *CancelGenerationCmd() const = 0;
    virtual Qv::Platform::AsyncCommand *UnlockStudyCmd() const = 0;
    virtual bool IsLocked() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsRunComplete() const = 0;
    // 0 to 100.
    virtual int PercentComplete() const = 0;
};

} // namespace Qv::Controls::Contracts::ViewModels
