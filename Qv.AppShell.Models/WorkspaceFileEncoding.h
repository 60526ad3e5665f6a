#pragma once

#include <Qv.Platform/FileSystem.h>

namespace Qv::AppShell::Models {

// Refuses a workspace file that starts with a UTF-16 or UTF-32 byte-order mark with an
// InvalidDataError naming its encoding: workspace files are UTF-8. Reads the file's first bytes
// and goes back to its start.
void RefuseForeignEncoding(Platform::FileSystem::FileReader &file);

} // namespace Qv::AppShell::Models
