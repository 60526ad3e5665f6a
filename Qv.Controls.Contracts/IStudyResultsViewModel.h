#pragma once

#include <Qv.Platform/Command.h>
#include <Qv.Platform/PropertyName.h>

namespace Qv::Controls::Contracts::ViewModels {

// What a study's run controls show and drive: the run and unlock commands, the lock and the
// progress of the run.
class IStudyResultsViewModel
{
public:
    static constexpr Qv::Platform::PropertyName IsRunningProperty{u"IsRunning"};
    static constexpr Qv::Platform::PropertyName IsRunCompleteProperty{u"IsRunComplete"};
    static constexpr Qv::Platform::PropertyName PercentCompleteProperty{u"PercentComplete"};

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
