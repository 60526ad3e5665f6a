// libFuzzer target: PathData::Parse on arbitrary text. A failure must be the parser's own
// FormatError; what it accepts must be a path of finite points whose written form reads again and
// writes the same text.
#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Qv::Platform::Widgets::PathData;
    using Qv::TestSupport::FuzzFinding;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QPainterPath path;
    try {
        path = PathData::Parse(text);
    } catch (const Qv::Platform::FormatError &) {
        return 0;
    }
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            FuzzFinding("a point is not finite", text);
    }
    Qv::TestSupport::RequireRewritesAlike(
        PathData::Format(path, 6).toUtf8(), [](const QByteArray &written) {
            return PathData::Format(PathData::Parse(QString::fromUtf8(written)), 6).toUtf8();
        });
    return 0;
}
