#pragma once

#include <QString>

#include <cstddef>

// What objects take on the heap, for readers of files that charge what they keep against what
// the file's size allows (JsonPullReader::Charge). Figures follow the 64-bit GNU allocator and
// Qt 6; elsewhere they are close enough for a bound.
namespace Qv::Platform::HeapBytes {

// A heap block asked for n bytes, with the allocator's header and rounding.
constexpr std::size_t Block(std::size_t n)
{
    constexpr std::size_t Header = 8;
    constexpr std::size_t Granule = 16;
    return (n + Header + Granule - 1) / Granule * Granule;
}

// An object made by std::make_shared: the object and its counts, in one block.
template<typename T>
constexpr std::size_t SharedObject()
{
    constexpr std::size_t Counts = 16;
    return Block(sizeof(T) + Counts);
}

// The private part a QObject keeps in a block of its own (measured with Qt 6.4).
inline constexpr std::size_t QObjectPrivate = 128;

// The characters of a text; none for an empty text.
inline std::size_t Of(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // The block's header (counts and room) and the characters with their terminating zero.
    constexpr std::size_t DataHeader = 16;
    return Block(DataHeader + (std::size_t(text.capacity()) + 1) * sizeof(char16_t));
}

} // namespace Qv::Platform::HeapBytes
