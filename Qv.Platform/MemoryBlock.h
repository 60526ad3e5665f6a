#pragma once

#include <cstddef>
#include <memory>

namespace Qv::Platform {

// Memory for data that is made and freed in bulk (the records of a run), taken from the system in
// blocks of whole 2 MiB granules that ask for huge pages where the system offers them: touching
// fresh memory a 4 KiB page at a time can cost more than writing it, in a virtual machine most
// of all. Elsewhere, or when huge pages are not offered, a block is plain memory. The contents of
// a new block are unspecified.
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

    // The bytes that all live blocks hold, for memory figures that the heap's own do not cover.
    static std::size_t BytesInUse() noexcept;

private:
    MemoryBlock(std::byte *data, std::size_t size) noexcept;

    std::byte *m_Data;
    std::size_t m_Size;
};

} // namespace Qv::Platform
