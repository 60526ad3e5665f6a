#pragma once

namespace Qv::Infrastructure::ProductEndpoints {

// The product's published addresses, compiled in (never read from a user-writable file).
inline constexpr const char *DownloadBaseAddress = "https://downloads.zuziva.com/";
inline constexpr const char *DocumentationBaseAddress = "https://docs.zuziva.com/";
inline constexpr const char *ProductPathSegment = "orvane";

} // namespace Qv::Infrastructure::ProductEndpoints
