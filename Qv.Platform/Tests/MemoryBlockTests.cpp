#include <Qv.Platform/MemoryBlock.h>

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using Qv::Platform::MemoryBlock;

TEST(MemoryBlockTests, BlocksAreWholeGranulesOnAGranuleBoundaryAndCountedWhileTheyLive)
{
    const std::size_t before = MemoryBlock::BytesInUse();
    struct Case
    {
        std::size_t Asked;
        std::size_t Size;
    };
    const Case cases[] = {{1, MemoryBlock::Granule},
                          {MemoryBlock::Granule, MemoryBlock::Granule},
                          {MemoryBlock::Granule + 1, 2 * MemoryBlock::Granule}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Asked);
        auto block = MemoryBlock::Allocate(c.Asked);
        EXPECT_EQ(block->Size(), c.Size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block->Data()) % MemoryBlock::Granule, 0u);
        EXPECT_EQ(MemoryBlock::BytesInUse(), before + c.Size);
        // Every byte is the block's to write.
        std::memset(block->Data(), 0x5A, block->Size());
        EXPECT_EQ(block->Data()[block->Size() - 1], std::byte{0x5A});
    }
    EXPECT_EQ(MemoryBlock::BytesInUse(), before);
}

} // namespace
