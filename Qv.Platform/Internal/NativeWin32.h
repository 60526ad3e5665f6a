#pragma once

#ifdef _WIN32

// Free of Qt, so that it can be compiled with a plain cross compiler.
#include <cstdint>
#include <optional>
#include <string>

namespace Qv::Platform::Internal {

std::wstring WidenUtf8(const std::string &utf8);
// The system's text for a GetLastError() code, as UTF-8.
std::string SystemMessage(long code);

// ProcessIdToSessionId; nothing when the call fails.
std::optional<std::uint32_t> SessionIdOfProcess(std::uint32_t processId);
// AllowSetForegroundWindow (user32); ASFW_ANY for -1.
bool AllowForegroundFor(std::int64_t processId);
// A REG_SZ or REG_EXPAND_SZ value under HKEY_CURRENT_USER; nothing when the key or the value is
// missing or holds anything but text.
std::optional<std::wstring> ReadCurrentUserString(const std::wstring &subKey,
                                                  const std::wstring &valueName);

} // namespace Qv::Platform::Internal

#endif
