#include <Qv.Platform/MemoryBlock.h>

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace {

using Qv::Platform::MemoryBlock;

TEST(MemoryBlock, BlocksAreWholeGranulesOnAGranuleBoundaryAndCountedWhileTheyLive)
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

TEST(MemoryBlock, AThreadTakesAlignedPiecesOfItsBlockUntilItIsFullOrGone)
{
    std::thread([] {
        std::shared_ptr<MemoryBlock> block = MemoryBlock::ThreadBlock(3, 1);
        std::byte *first = block->Take(3, 1);
        std::byte *second = block->Take(8, 8);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second, first + 8) << "the next piece begins at its alignment";
        EXPECT_EQ(MemoryBlock::ThreadBlock(16, 16), block) << "the block with room is kept";
        EXPECT_EQ(block->Take(block->Size(), 1), nullptr) << "more than the room left";

        const std::size_t left = block->Size() - 16;
        EXPECT_NE(block->Take(left, 16), nullptr) << "exactly the room left";
        EXPECT_EQ(block->Take(1, 1), nullptr);
        std::shared_ptr<MemoryBlock> next = MemoryBlock::ThreadBlock(1, 1);
        EXPECT_NE(next, block) << "a full block is followed by a new one";

        const std::size_t held = MemoryBlock::BytesInUse();
        next.reset();
        EXPECT_EQ(MemoryBlock::BytesInUse(), held - MemoryBlock::Granule)
            << "the thread holds its block only weakly";
        EXPECT_NE(MemoryBlock::ThreadBlock(1, 1)->Take(1, 1), nullptr);
    }).join();
}

} // namespace
