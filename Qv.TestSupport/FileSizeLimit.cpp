#include "FileSizeLimit.h"

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace Qv::TestSupport {

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("getrlimit failed");
    m_Previous = limit.rlim_cur;
    // The signal would end the process; ignored, the write fails with EFBIG instead.
    m_PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_Previous;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_PreviousHandler);
}

} // namespace Qv::TestSupport
