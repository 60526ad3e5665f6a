#include "WorkspaceFileEncoding.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonPullReader.h>

namespace Qv::AppShell::Models {

void RefuseForeignEncoding(Platform::FileSystem::FileReader &file)
{
    // The longest byte-order mark.
    constexpr std::size_t MarkBytes = 4;
    char start[MarkBytes];
    std::size_t filled = 0;
    while (filled < MarkBytes) {
        const std::size_t read = file.Read(start + filled, MarkBytes - filled);
        if (read == 0)
            break;
        filled += read;
    }
    file.Rewind();
    if (const char *encoding = Platform::Json::ForeignEncodingOf(std::string_view(start, filled)))
        throw Platform::InvalidDataError(
            QStringLiteral("The file is %1 text (it starts with a %1 byte-order mark); workspace "
                           "files are UTF-8.")
                .arg(QLatin1String(encoding)));
}

} // namespace Qv::AppShell::Models
