#ifdef _WIN32

#include "NativePipe.h"

#include <Qv.Platform/Internal/NativeWin32.h>
#include <Qv.Platform/InterruptibleSleep.h>

#include <algorithm>
#include <memory>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <aclapi.h>

namespace Qv::Platform::Ipc::Internal {

using Platform::Internal::SystemMessage;
using Platform::Internal::WidenUtf8;

namespace {

using namespace std::chrono_literals;

// How often a missing server is looked for again, and the longest single wait for a busy one,
// so that the stop token is looked at in between.
constexpr auto RetryPause = 10ms;
constexpr DWORD BusyWaitSliceMilliseconds = 50;
constexpr DWORD WriteWaitSliceMilliseconds = 50;

NativePipeStatus Failure(NativePipeError error, long code = 0, const char *operation = "")
{
    return {error, code, operation};
}

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

struct TokenSids
{
    std::vector<unsigned char> User;
    std::vector<unsigned char> Owner;
};

bool ReadTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind,
                          std::vector<unsigned char> &buffer)
{
    DWORD length = 0;
    GetTokenInformation(token, kind, nullptr, 0, &length);
    if (length == 0)
        return false;
    buffer.resize(length);
    return GetTokenInformation(token, kind, buffer.data(), length, &length) != FALSE;
}

// The user of this process and the default owner of what it creates: a pipe made by Veltram
// under the same account carries one of them as its owner.
bool CurrentSids(TokenSids &sids)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    const bool ok = ReadTokenInformation(token, TokenUser, sids.User)
                    && ReadTokenInformation(token, TokenOwner, sids.Owner);
    CloseHandle(token);
    return ok;
}

// NativePipeError::None when the pipe's owner is this process's user.
NativePipeStatus CheckOwner(HANDLE pipe)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD result = GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                         nullptr, nullptr, nullptr, &descriptor);
    if (result != ERROR_SUCCESS)
        return Failure(NativePipeError::Io, long(result), "GetSecurityInfo");
    std::unique_ptr<void, decltype(&LocalFree)> release(descriptor, &LocalFree);
    TokenSids sids;
    if (!CurrentSids(sids))
        return Failure(NativePipeError::Io, long(GetLastError()), "GetTokenInformation");
    const PSID user = reinterpret_cast<TOKEN_USER *>(sids.User.data())->User.Sid;
    const PSID defaultOwner = reinterpret_cast<TOKEN_OWNER *>(sids.Owner.data())->Owner;
    if (owner && (EqualSid(owner, user) || EqualSid(owner, defaultOwner)))
        return {};
    return Failure(NativePipeError::AccessDenied, 0, "owner check");
}

} // namespace

bool NativePipe::IsOpen() const noexcept
{
    return AsHandle(m_Handle) != INVALID_HANDLE_VALUE;
}

void NativePipe::Close() noexcept
{
    if (IsOpen())
        CloseHandle(AsHandle(m_Handle));
    m_Handle = -1;
}

NativePipe NativePipe::Connect(const std::string &address,
                               std::chrono::steady_clock::time_point deadline,
                               const std::stop_token &token, const NativePipeOptions &,
                               NativePipeStatus &status)
{
    const std::wstring path = L"\\\\.\\pipe\\" + WidenUtf8(address);
    for (;;) {
        if (token.stop_requested()) {
            status = Failure(NativePipeError::Canceled);
            return {};
        }
        // Write only, with the owner and the server's id readable; the server may learn who
        // connects but cannot act in this user's name; the handle is not inherited.
        const HANDLE handle = CreateFileW(
            path.c_str(), GENERIC_WRITE | READ_CONTROL | FILE_READ_ATTRIBUTES, 0, nullptr,
            OPEN_EXISTING, FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS,
            nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            NativePipe pipe(reinterpret_cast<std::intptr_t>(handle));
            status = CheckOwner(handle);
            if (status.Error != NativePipeError::None)
                return {};
            ULONG serverProcessId = 0;
            if (GetNamedPipeServerProcessId(handle, &serverProcessId))
                pipe.m_ServerProcessId = std::int64_t(serverProcessId);
            return pipe;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            status = Failure(NativePipeError::AccessDenied, long(error), "CreateFileW");
            return {};
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) {
            status = Failure(NativePipeError::TimedOut);
            return {};
        }
        if (error == ERROR_PIPE_BUSY) {
            // Returns early when an instance frees up; the next CreateFileW may still lose it.
            WaitNamedPipeW(path.c_str(),
                           std::min<DWORD>(DWORD(left.count()), BusyWaitSliceMilliseconds));
            continue;
        }
        if (error != ERROR_FILE_NOT_FOUND) {
            status = Failure(NativePipeError::Io, long(error), "CreateFileW");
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
    const HANDLE handle = AsHandle(m_Handle);
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!done)
        return Failure(NativePipeError::Io, long(GetLastError()), "CreateEventW");
    std::unique_ptr<void, decltype(&CloseHandle)> releaseEvent(done, &CloseHandle);
    std::size_t written = 0;
    // No FlushFileBuffers afterwards: on a pipe it would wait until the server has read
    // everything, and the bytes are already in the pipe once the write completes.
    while (written < size) {
        if (token.stop_requested())
            return Failure(NativePipeError::Canceled);
        OVERLAPPED overlapped{};
        overlapped.hEvent = done;
        ResetEvent(done);
        const DWORD chunk = DWORD(std::min<std::size_t>(size - written, 1u << 30));
        if (!WriteFile(handle, data + written, chunk, nullptr, &overlapped)
            && GetLastError() != ERROR_IO_PENDING)
            return Failure(NativePipeError::Io, long(GetLastError()), "WriteFile");
        while (WaitForSingleObject(done, WriteWaitSliceMilliseconds) == WAIT_TIMEOUT) {
            if (token.stop_requested()) {
                CancelIoEx(handle, &overlapped);
                DWORD ignored = 0;
                GetOverlappedResult(handle, &overlapped, &ignored, TRUE);
                return Failure(NativePipeError::Canceled);
            }
        }
        DWORD count = 0;
        if (!GetOverlappedResult(handle, &overlapped, &count, FALSE))
            return Failure(NativePipeError::Io, long(GetLastError()), "WriteFile");
        written += count;
    }
    return {};
}

std::string NativePipe::ErrorText(long systemCode)
{
    return SystemMessage(systemCode);
}

} // namespace Qv::Platform::Ipc::Internal

#endif
