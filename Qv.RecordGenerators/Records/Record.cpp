#include "Record.h"

#include <Qv.Platform/MemoryBlock.h>

#include <cstddef>
#include <new>

namespace Qv::RecordGenerators::Records {

namespace {

// Gives a shared pointer's one allocation (its counts beside the record) a piece of a block, and
// keeps the block alive in the copy the counts hold until the piece is given back; a piece is
// never freed on its own.
template<typename T>
class BlockPieceAllocator final
{
public:
    using value_type = T;

    explicit BlockPieceAllocator(std::shared_ptr<Platform::MemoryBlock> block) noexcept
        : m_Block(std::move(block))
    { }
    template<typename U>
    BlockPieceAllocator(const BlockPieceAllocator<U> &other) noexcept
        : m_Block(other.Block())
    { }

    T *allocate(std::size_t n)
    {
        std::byte *piece = m_Block->Take(n * sizeof(T), alignof(T));
        if (!piece)
            throw std::bad_alloc();
        return reinterpret_cast<T *>(piece);
    }
    void deallocate(T *, std::size_t) noexcept { }

    const std::shared_ptr<Platform::MemoryBlock> &Block() const noexcept { return m_Block; }
    template<typename U>
    bool operator==(const BlockPieceAllocator<U> &other) const noexcept
    {
        return m_Block == other.Block();
    }

private:
    std::shared_ptr<Platform::MemoryBlock> m_Block;
};

// Room for a record with the counts and the allocator its shared pointer keeps beside it.
constexpr std::size_t RecordPieceBytes = sizeof(Record) + 64;

} // namespace

Record::Record(const SwissEphemeris::DateTimeUTC &dateTimeUtc, const QString &timeZoneId,
               Records::RecordType recordType, RecordValues recordMetrics)
    : m_DateTimeUtc(dateTimeUtc)
    , m_DateTime(dateTimeUtc.ToDateTime(timeZoneId))
    , m_RecordType(recordType)
    , m_RecordTypeName(RecordTypeNames::For(recordType))
    , m_RecordMetrics(std::move(recordMetrics))
{ }

Record::Record(const SwissEphemeris::DateTimeUTC &dateTimeUtc, const Platform::DateTime &dateTime,
               Records::RecordType recordType, const QString &recordTypeName,
               RecordValues recordMetrics)
    : m_DateTimeUtc(dateTimeUtc)
    , m_DateTime(dateTime)
    , m_RecordType(recordType)
    , m_RecordTypeName(recordTypeName)
    , m_RecordMetrics(std::move(recordMetrics))
{ }

std::shared_ptr<const Record> Record::MakeInBlock(const SwissEphemeris::DateTimeUTC &dateTimeUtc,
                                                  const QString &timeZoneId,
                                                  Records::RecordType recordType,
                                                  RecordValues recordMetrics)
{
    return std::allocate_shared<const Record>(
        BlockPieceAllocator<Record>(
            Platform::MemoryBlock::ThreadBlock(RecordPieceBytes, alignof(std::max_align_t))),
        dateTimeUtc, timeZoneId, recordType, std::move(recordMetrics));
}

} // namespace Qv::RecordGenerators::Records
