// libFuzzer target: PathData::Parse on arbitrary text. A failure must be the parser's own
// FormatError; what it accepts must be a path of finite points whose written form reads again.
// Where its points are of the size icons use, the written form must also write the same text:
// QPainterPath drops or moves points that lie within a relative 1e-12 of another, which written
// text cannot show for points of a size where six decimals reach below it.
#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using Qv::Platform::Widgets::PathData;
using Qv::TestSupport::FuzzFinding;

constexpr double IconScale = 1e4;

QByteArray Rewrite(const QByteArray &written)
{
    return PathData::Format(PathData::Parse(QString::fromUtf8(written)), 6).toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QPainterPath path;
    try {
        path = PathData::Parse(text);
    } catch (const Qv::Platform::FormatError &) {
        return 0;
    }
    bool iconSized = true;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            FuzzFinding("a point is not finite", text);
        iconSized = iconSized && std::abs(e.x) <= IconScale && std::abs(e.y) <= IconScale;
    }
    const QByteArray written = PathData::Format(path, 6).toUtf8();
    if (iconSized) {
        Qv::TestSupport::RequireRewritesAlike(written, Rewrite);
        return 0;
    }
    try {
        Rewrite(written);
    } catch (const Qv::Platform::FormatError &error) {
        FuzzFinding(qPrintable(error.Message()), written);
    }
    return 0;
}
