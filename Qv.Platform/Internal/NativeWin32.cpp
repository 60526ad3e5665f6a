#ifdef _WIN32

#include "NativeWin32.h"

#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace Qv::Platform::Internal {

std::wstring WidenUtf8(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

std::string SystemMessage(long code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(code), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string result;
    if (length > 0 && text) {
        const int size
            = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
        result.resize(std::size_t(size > 0 ? size : 0));
        if (size > 0)
            WideCharToMultiByte(CP_UTF8, 0, text, int(length), result.data(), size, nullptr,
                                nullptr);
        while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
            result.pop_back();
    }
    if (text)
        LocalFree(text);
    if (result.empty())
        result = "Windows error " + std::to_string(code);
    return result;
}

std::optional<std::uint32_t> SessionIdOfProcess(std::uint32_t processId)
{
    DWORD sessionId = 0;
    if (!ProcessIdToSessionId(DWORD(processId), &sessionId))
        return std::nullopt;
    return std::uint32_t(sessionId);
}

bool AllowForegroundFor(std::int64_t processId)
{
    return AllowSetForegroundWindow(processId < 0 ? ASFW_ANY : DWORD(processId)) != FALSE;
}

std::optional<std::wstring> ReadCurrentUserString(const std::wstring &subKey,
                                                  const std::wstring &valueName)
{
    const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), valueName.c_str(), flags, nullptr, nullptr,
                     &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    // The size may grow between the two calls; a few tries settle it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD capacity = DWORD(buffer.size() * sizeof(wchar_t));
        const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), valueName.c_str(),
                                            flags, nullptr, buffer.data(), &capacity);
        if (status == ERROR_MORE_DATA) {
            size = capacity;
            continue;
        }
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(buffer.data());
    }
    return std::nullopt;
}

} // namespace Qv::Platform::Internal

#endif
