#ifndef _WIN32

#include "NativePipe.h"

#include <Qv.Platform/InterruptibleSleep.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace Qv::Platform::Ipc::Internal {

namespace {

using namespace std::chrono_literals;

// How often a missing or busy server is looked for again while the deadline allows.
constexpr auto RetryPause = 10ms;
// How long one wait for buffer room lasts before the stop token is looked at again.
constexpr int WritePollMilliseconds = 50;

#ifdef MSG_NOSIGNAL
// A server that has gone must give EPIPE, not end the program with SIGPIPE.
constexpr int SendFlags = MSG_NOSIGNAL;
#else
constexpr int SendFlags = 0;
#endif

NativePipeStatus Failure(NativePipeError error, long code = 0, const char *operation = "")
{
    return {error, code, operation};
}

// A non-blocking socket that is closed on exec, so that Veltram or any other program started
// later does not inherit it.
int OpenSocket()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int descriptorFlags = ::fcntl(fd, F_GETFD);
    const int statusFlags = ::fcntl(fd, F_GETFL);
    bool ok = descriptorFlags >= 0 && statusFlags >= 0
              && ::fcntl(fd, F_SETFD, descriptorFlags | FD_CLOEXEC) == 0
              && ::fcntl(fd, F_SETFL, statusFlags | O_NONBLOCK) == 0;
#ifdef SO_NOSIGPIPE
    const int one = 1;
    ok = ok && ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &one, sizeof one) == 0;
#endif
    if (!ok) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

struct Peer
{
    std::uint32_t Uid = 0;
    std::optional<std::int64_t> ProcessId;
};

bool ReadPeer(int fd, Peer &peer)
{
#if defined(SO_PEERCRED)
    struct ucred credentials
    { };
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    peer.Uid = credentials.uid;
    peer.ProcessId = credentials.pid;
    return true;
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(fd, &uid, &gid) != 0)
        return false;
    peer.Uid = uid;
#if defined(LOCAL_PEERPID)
    pid_t pid = 0;
    socklen_t length = sizeof pid;
    if (::getsockopt(fd, SOL_LOCAL, LOCAL_PEERPID, &pid, &length) == 0)
        peer.ProcessId = pid;
#endif
    return true;
#endif
}

// Waits for an in-progress connect to finish; the result is the connect's own errno (0: done).
int FinishConnect(int fd, std::chrono::steady_clock::time_point deadline,
                  const std::stop_token &token)
{
    for (;;) {
        if (token.stop_requested())
            return ECANCELED;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms)
            return ETIMEDOUT;
        pollfd entry{fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, int(std::min<long long>(left.count(), 50)));
        if (ready < 0 && errno != EINTR)
            return errno;
        if (ready > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                return errno;
            return error;
        }
    }
}

} // namespace

bool NativePipe::IsOpen() const noexcept
{
    return m_Handle >= 0;
}

void NativePipe::Close() noexcept
{
    if (m_Handle >= 0)
        ::close(int(m_Handle));
    m_Handle = -1;
}

NativePipe NativePipe::Connect(const std::string &address,
                               std::chrono::steady_clock::time_point deadline,
                               const std::stop_token &token, const NativePipeOptions &options,
                               NativePipeStatus &status)
{
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    if (address.empty() || address.size() >= sizeof socketAddress.sun_path
        || address.find('\0') != std::string::npos) {
        status = Failure(NativePipeError::Io, ENAMETOOLONG, "connect");
        return {};
    }
    std::memcpy(socketAddress.sun_path, address.data(), address.size());
    const std::uint32_t expectedUid = options.ExpectedPeerUid.value_or(::geteuid());

    for (;;) {
        if (token.stop_requested()) {
            status = Failure(NativePipeError::Canceled);
            return {};
        }
        const int fd = OpenSocket();
        if (fd < 0) {
            status = Failure(NativePipeError::Io, errno, "socket");
            return {};
        }
        NativePipe pipe(fd);
        int error = 0;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&socketAddress), sizeof socketAddress)
            != 0) {
            error = errno;
            if (error == EINPROGRESS || error == EINTR)
                error = FinishConnect(fd, deadline, token);
        }
        if (error == 0) {
            Peer peer;
            if (!ReadPeer(fd, peer)) {
                status = Failure(NativePipeError::Io, errno, "getsockopt");
                return {};
            }
            if (peer.Uid != expectedUid) {
                status = Failure(NativePipeError::AccessDenied, 0, "peer check");
                return {};
            }
            pipe.m_ServerProcessId = peer.ProcessId;
            status = {};
            return pipe;
        }
        switch (error) {
        case ECANCELED:
            status = Failure(NativePipeError::Canceled);
            return {};
        case ETIMEDOUT:
            status = Failure(NativePipeError::TimedOut);
            return {};
        case EACCES:
        case EPERM:
            status = Failure(NativePipeError::AccessDenied, error, "connect");
            return {};
        case ENOENT: // no server yet
        case ECONNREFUSED: // a socket file nobody listens on
        case EAGAIN: // every pending connection slot is taken
            break;
        default:
            status = Failure(NativePipeError::Io, error, "connect");
            return {};
        }
        pipe.Close();
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            status = Failure(NativePipeError::TimedOut);
            return {};
        }
        if (!SleepFor(std::min<std::chrono::nanoseconds>(RetryPause, left), token)) {
            status = Failure(NativePipeError::Canceled);
            return {};
        }
    }
}

NativePipeStatus NativePipe::WriteAll(const char *data, std::size_t size,
                                      const std::stop_token &token)
{
    std::size_t written = 0;
    while (written < size) {
        if (token.stop_requested())
            return Failure(NativePipeError::Canceled);
        const ssize_t sent = ::send(int(m_Handle), data + written, size - written, SendFlags);
        if (sent > 0) {
            written += std::size_t(sent);
            continue;
        }
        const int error = errno;
        if (sent < 0 && error == EINTR)
            continue;
        if (sent < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
            pollfd entry{int(m_Handle), POLLOUT, 0};
            if (::poll(&entry, 1, WritePollMilliseconds) < 0 && errno != EINTR)
                return Failure(NativePipeError::Io, errno, "poll");
            continue;
        }
        return Failure(NativePipeError::Io, sent < 0 ? error : EPIPE, "send");
    }
    return {};
}

std::string NativePipe::ErrorText(long systemCode)
{
    return std::strerror(int(systemCode));
}

} // namespace Qv::Platform::Ipc::Internal

#endif
