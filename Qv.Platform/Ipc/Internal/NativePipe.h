#pragma once

// Free of Qt, so that the Windows form can be compiled with a plain cross compiler.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace Qv::Platform::Ipc::Internal {

enum class NativePipeError { None, TimedOut, AccessDenied, Canceled, Io };

struct NativePipeStatus
{
    NativePipeError Error = NativePipeError::None;
    // errno or GetLastError() of an Io failure.
    long SystemCode = 0;
    // The call that failed, for messages.
    const char *Operation = "";
};

struct NativePipeOptions
{
    // The user a POSIX server must run as; absent: this process's effective user.
    std::optional<std::uint32_t> ExpectedPeerUid;
};

// One client connection: a Unix-domain socket (POSIX) or a named-pipe handle (Windows), write
// only, never inherited by child processes. Closed when destroyed.
class NativePipe final
{
public:
    NativePipe() = default;
    ~NativePipe();
    NativePipe(NativePipe &&other) noexcept;
    NativePipe &operator=(NativePipe &&other) noexcept;
    NativePipe(const NativePipe &) = delete;
    NativePipe &operator=(const NativePipe &) = delete;

    // Connects to the server at the address (POSIX: the socket's path; Windows: the pipe's name
    // without the "\\.\pipe\" prefix; UTF-8), retrying while no server is there or all its
    // instances are busy, until the deadline. A server of another user counts as AccessDenied.
    static NativePipe Connect(const std::string &address,
                              std::chrono::steady_clock::time_point deadline,
                              const std::stop_token &token, const NativePipeOptions &options,
                              NativePipeStatus &status);

    bool IsOpen() const noexcept;
    // Writes every byte, waiting while the server's buffer is full; a stop ends the wait.
    NativePipeStatus WriteAll(const char *data, std::size_t size, const std::stop_token &token);
    std::optional<std::int64_t> ServerProcessId() const noexcept { return m_ServerProcessId; }

    // The system's text for a SystemCode.
    static std::string ErrorText(long systemCode);

private:
    explicit NativePipe(std::intptr_t handle) noexcept
        : m_Handle(handle)
    { }
    void Close() noexcept;

    std::intptr_t m_Handle = -1;
    std::optional<std::int64_t> m_ServerProcessId;
};

} // namespace Qv::Platform::Ipc::Internal
