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

} // namespace

RecordValues RecordValues::Builder::Build() &&
{
    RecordValues values;
    values.m_Count = std::uint32_t(m_Ends.size());
    if (values.m_Count == 0)
        return values;
    const std::size_t endsBytes = m_Ends.size() * sizeof(std::uint32_t);
    const std::size_t textBytes = std::size_t(m_Size) * sizeof(char16_t);
    std::shared_ptr<std::byte> stretch = TakeStretch(endsBytes + textBytes);
    std::memcpy(stretch.get(), m_Ends.data(), endsBytes);
    std::memcpy(stretch.get() + endsBytes, m_Text.data(), textBytes);
    values.m_Ends = reinterpret_cast<const std::uint32_t *>(stretch.get());
    values.m_Text = reinterpret_cast<const char16_t *>(stretch.get() + endsBytes);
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
        list.append(At(n).toString());
    return list;
}

} // namespace Qv::RecordGenerators::Records
