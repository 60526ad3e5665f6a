#pragma once

#include <cstddef>

namespace Qv::Platform {

// Bytes that arrive a piece at a time, such as those of a file being read, so that a reader can
// work through them without holding them all.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Copies up to maxBytes of the next bytes into buffer and tells how many; 0 only at the end.
    // Fails with the source's own error.
    virtual std::size_t Read(char *buffer, std::size_t maxBytes) = 0;
};

} // namespace Qv::Platform
