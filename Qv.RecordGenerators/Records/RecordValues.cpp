#include "RecordValues.h"

#include <Qv.Platform/MemoryBlock.h>

#include <cstring>

namespace Qv::RecordGenerators::Records {

namespace {

// A record's stretch comes from the current block of the thread that builds it; a stretch this
// large gets memory of its own instead, so no block is left mostly empty.
constexpr std::size_t LargestSharedStretch = 64 * 1024;
constexpr std::size_t StretchAlignment = alignof(std::uint32_t);

std::shared_ptr<std::byte> TakeStretch(std::size_t bytes)
{
    if (bytes > LargestSharedStretch) {
        std::shared_ptr<std::byte[]> own(new std::byte[bytes]);
        return std::shared_ptr<std::byte>(own, own.get());
    }
    std::shared_ptr<Platform::MemoryBlock> block
        = Platform::MemoryBlock::ThreadBlock(bytes, StretchAlignment);
    std::byte *stretch = block->Take(bytes, StretchAlignment);
    return std::shared_ptr<std::byte>(std::move(block), stretch);
}

// Blocks of a fixed count: the compiler turns their loops into vector instructions.
constexpr std::size_t NarrowChunk = 16;

bool IsLatin1(const char16_t *text, std::size_t size)
{
    char16_t any = 0;
    std::size_t i = 0;
    for (; i + NarrowChunk <= size; i += NarrowChunk) {
        for (std::size_t k = 0; k < NarrowChunk; ++k)
            any |= text[i + k];
    }
    for (; i < size; ++i)
        any |= text[i];
    return any < 0x100;
}

// Latin-1 text, one byte a unit.
void Narrow(const char16_t *text, std::size_t size, std::byte *out)
{
    std::size_t i = 0;
    for (; i + NarrowChunk <= size; i += NarrowChunk) {
        // Through a local chunk, which the compiler knows the text does not overlap.
        unsigned char chunk[NarrowChunk];
        for (std::size_t k = 0; k < NarrowChunk; ++k)
            chunk[k] = static_cast<unsigned char>(text[i + k]);
        std::memcpy(out + i, chunk, NarrowChunk);
    }
    for (; i < size; ++i)
        out[i] = std::byte(text[i]);
}

} // namespace

RecordValues RecordValues::Builder::Build() &&
{
    RecordValues values;
    values.m_Count = std::uint32_t(m_Ends.size());
    if (values.m_Count == 0)
        return values;
    const auto chars = std::size_t(m_Size);
    values.m_Latin1 = IsLatin1(m_Text.data(), chars);
    const std::size_t endsBytes = m_Ends.size() * sizeof(std::uint32_t);
    const std::size_t textBytes = values.m_Latin1 ? chars : chars * sizeof(char16_t);
    std::shared_ptr<std::byte> stretch = TakeStretch(endsBytes + textBytes);
    std::memcpy(stretch.get(), m_Ends.data(), endsBytes);
    if (values.m_Latin1)
        Narrow(m_Text.data(), chars, stretch.get() + endsBytes);
    else
        std::memcpy(stretch.get() + endsBytes, m_Text.data(), textBytes);
    values.m_Ends = reinterpret_cast<const std::uint32_t *>(stretch.get());
    values.m_Text = stretch.get() + endsBytes;
    values.m_Storage = std::move(stretch);
    return values;
}

RecordValues RecordValues::FromList(const QStringList &values)
{
    qsizetype chars = 0;
    for (const QString &value : values)
        chars += value.size();
    Builder builder(values.size(), chars);
    for (const QString &value : values)
        builder.Append(value);
    return std::move(builder).Build();
}

QStringList RecordValues::ToList() const
{
    QStringList list;
    list.reserve(Count());
    for (qsizetype n = 0; n < Count(); ++n)
        list.append(Value(n));
    return list;
}

} // namespace Qv::RecordGenerators::Records
