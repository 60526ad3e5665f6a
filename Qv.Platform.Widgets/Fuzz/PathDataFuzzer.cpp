// libFuzzer target: PathData::Parse on arbitrary text. A failure must be the parser's own
// FormatError; what it accepts must be a path of finite points whose written form reads again.
#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform/Exceptions.h>

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    using Qv::Platform::Widgets::PathData;
    try {
        const QPainterPath path = PathData::Parse(text);
        for (int i = 0; i < path.elementCount(); ++i) {
            const auto e = path.elementAt(i);
            if (!std::isfinite(e.x) || !std::isfinite(e.y))
                std::abort();
        }
        try {
            PathData::Parse(PathData::Format(path, 6));
        } catch (const Qv::Platform::FormatError &) {
            std::abort();
        }
    } catch (const Qv::Platform::FormatError &) { }
    return 0;
}
