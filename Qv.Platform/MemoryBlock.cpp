#include "MemoryBlock.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace Qv::Platform {

namespace {

std::atomic<std::size_t> s_BytesInUse{0};

std::size_t WholeGranules(std::size_t bytes)
{
    const std::size_t granules = bytes / MemoryBlock::Granule + (bytes % MemoryBlock::Granule != 0);
    return std::max<std::size_t>(granules, 1) * MemoryBlock::Granule;
}

#if defined(Q_OS_LINUX)
// Mapped with a granule to spare, then trimmed to a granule boundary: a huge page must sit on
// one.
std::byte *Map(std::size_t size)
{
    const std::size_t spare = MemoryBlock::Granule;
    void *mapping
        = mmap(nullptr, size + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<std::byte *>(mapping);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t lead = (spare - address % spare) % spare;
    if (lead > 0)
        munmap(start, lead);
    if (spare - lead > 0)
        munmap(start + lead + size, spare - lead);
    // Only advice: without huge pages the block is ordinary memory.
    madvise(start + lead, size, MADV_HUGEPAGE);
    return start + lead;
}

void Unmap(std::byte *data, std::size_t size)
{
    munmap(data, size);
}
#else
std::byte *Map(std::size_t size)
{
    return static_cast<std::byte *>(::operator new(size, std::align_val_t(MemoryBlock::Granule)));
}

void Unmap(std::byte *data, std::size_t)
{
    ::operator delete(data, std::align_val_t(MemoryBlock::Granule));
}
#endif

} // namespace

std::shared_ptr<MemoryBlock> MemoryBlock::Allocate(std::size_t bytes)
{
    // The holder first, so that nothing can fail once the memory is taken.
    std::shared_ptr<MemoryBlock> block(new MemoryBlock(nullptr, 0));
    const std::size_t size = WholeGranules(bytes);
    block->m_Data = Map(size);
    block->m_Size = size;
    s_BytesInUse += size;
    return block;
}

MemoryBlock::MemoryBlock(std::byte *data, std::size_t size) noexcept
    : m_Data(data)
    , m_Size(size)
{ }

MemoryBlock::~MemoryBlock()
{
    if (!m_Data)
        return;
    Unmap(m_Data, m_Size);
    s_BytesInUse -= m_Size;
}

std::shared_ptr<MemoryBlock> MemoryBlock::ThreadBlock(std::size_t bytes, std::size_t alignment)
{
    thread_local std::weak_ptr<MemoryBlock> current;
    std::shared_ptr<MemoryBlock> block = current.lock();
    if (block && block->BeginOf(bytes, alignment) <= block->m_Size)
        return block;
    block = Allocate(bytes);
    current = block;
    return block;
}

std::size_t MemoryBlock::BytesInUse() noexcept
{
    return s_BytesInUse.load();
}

} // namespace Qv::Platform
