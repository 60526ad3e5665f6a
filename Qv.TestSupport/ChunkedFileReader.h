#pragma once

#include <Qv.Platform/FileSystem.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Qv::TestSupport {

// A file's bytes handed out a few at a time, as a file may arrive, so that a reader meets every
// way a token can be cut; counts what it handed out. Header-only, for the fuzz targets too.
class ChunkedFileReader final : public Qv::Platform::FileSystem::FileReader
{
public:
    // The text must outlive the reader.
    ChunkedFileReader(std::string_view text, std::size_t chunkBytes)
        : m_Text(text)
        , m_ChunkBytes(std::max<std::size_t>(chunkBytes, 1))
    { }

    std::size_t Read(char *buffer, std::size_t maxBytes) override
    {
        const std::size_t n = std::min({maxBytes, m_ChunkBytes, m_Text.size() - m_Position});
        std::memcpy(buffer, m_Text.data() + m_Position, n);
        m_Position += n;
        m_Given += n;
        return n;
    }
    void Rewind() override { m_Position = 0; }

    // Every byte handed out, over all passes.
    std::size_t Given() const { return m_Given; }

private:
    std::string_view m_Text;
    std::size_t m_ChunkBytes;
    std::size_t m_Position = 0;
    std::size_t m_Given = 0;
};

} // namespace Qv::TestSupport
