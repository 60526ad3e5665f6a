#pragma once

#include <Qv.RecordGenerators/Base/SteppingRecordGeneratorBase.h>

namespace Qv::TestSupport {

// Sets how runs are split among the pool's workers for as long as it lives, then restores the
// policy it replaced.
class BlockPolicyScope final
{
public:
    using Policy = Qv::RecordGenerators::Base::SteppingRecordGeneratorBase::BlockPolicy;

    explicit BlockPolicyScope(const Policy &policy)
        : m_Replaced(Qv::RecordGenerators::Base::SteppingRecordGeneratorBase::CurrentBlockPolicy())
    {
        Set(policy);
    }
    ~BlockPolicyScope() { Set(m_Replaced); }
    BlockPolicyScope(const BlockPolicyScope &) = delete;
    BlockPolicyScope &operator=(const BlockPolicyScope &) = delete;

    static void Set(std::optional<Policy> policy)
    {
        Qv::RecordGenerators::Base::SteppingRecordGeneratorBase::SetBlockPolicy(policy);
    }
    // Every run on one worker.
    static Policy OneWorker() { return Policy{.MaxBlocks = 1}; }
    // Runs of a few dozen steps split into `blocksPerWorker` blocks per worker.
    static Policy SmallBlocks(int blocksPerWorker = 3)
    {
        return Policy{.MinStepsPerBlock = 4, .BlocksPerWorker = blocksPerWorker};
    }

private:
    Policy m_Replaced;
};

} // namespace Qv::TestSupport
