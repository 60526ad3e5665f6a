#pragma once

#include <cstddef>
#include <memory>

namespace Qv::Platform {

// Memory for data that is made and freed in bulk (the records of a run), taken from the system in
// blocks of whole 2 MiB granules that ask for huge pages where the system offers them: touching
// fresh memory a 4 KiB page at a time can cost more than writing it, in a virtual machine most
// of all. Elsewhere, or when huge pages are not offered, a block is plain memory. The contents of
// a new block are unspecified.
//
// A thread hands out pieces of its current block one after another (ThreadBlock, Take): a piece
// costs the bump of an offset instead of a heap allocation, and whatever holds a piece holds the
// block.
class MemoryBlock final
{
public:
    static constexpr std::size_t Granule = std::size_t(2) << 20;

    // A block of at least `bytes`, rounded up to whole granules; std::bad_alloc when the system
    // has no memory for it.
    static std::shared_ptr<MemoryBlock> Allocate(std::size_t bytes);
    ~MemoryBlock();
    MemoryBlock(const MemoryBlock &) = delete;
    MemoryBlock &operator=(const MemoryBlock &) = delete;

    std::byte *Data() const noexcept { return m_Data; }
    std::size_t Size() const noexcept { return m_Size; }

    // The calling thread's current block, with room left for `bytes` at `alignment` (at most
    // alignof(std::max_align_t)); a new one when the current block is full or has been freed.
    // Held weakly: a block whose pieces are all gone is freed.
    static std::shared_ptr<MemoryBlock> ThreadBlock(std::size_t bytes, std::size_t alignment);
    // The next `bytes` of the block at `alignment`, or nullptr when the room left is too small.
    // Only the thread whose ThreadBlock this is takes pieces of it.
    std::byte *Take(std::size_t bytes, std::size_t alignment) noexcept
    {
        const std::size_t begin = BeginOf(bytes, alignment);
        if (begin > m_Size)
            return nullptr;
        m_Used = begin + bytes;
        return m_Data + begin;
    }

    // The bytes that all live blocks hold, for memory figures that the heap's own do not cover.
    static std::size_t BytesInUse() noexcept;

private:
    MemoryBlock(std::byte *data, std::size_t size) noexcept;

    // Where the next piece of `bytes` at `alignment` would begin; past Size() when it does not
    // fit.
    std::size_t BeginOf(std::size_t bytes, std::size_t alignment) const noexcept
    {
        const std::size_t begin = (m_Used + alignment - 1) / alignment * alignment;
        return begin <= m_Size && m_Size - begin >= bytes ? begin : m_Size + 1;
    }

    std::byte *m_Data;
    std::size_t m_Size;
    std::size_t m_Used = 0;
};

} // namespace Qv::Platform
