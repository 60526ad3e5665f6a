#pragma once

#include <cstdint>

namespace Qv::TestSupport {

// Makes every write of this process beyond the given file size fail as a full disk would (with
// "File too large"), until destroyed: the real system's failure without a small disk to fill.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    std::uint64_t m_Previous;
    void (*m_PreviousHandler)(int);
};

} // namespace Qv::TestSupport
