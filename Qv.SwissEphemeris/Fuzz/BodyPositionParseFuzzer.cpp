// libFuzzer target: the token-by-token readers of BodyPositionJsonConverter and
// BodyJsonConverter on arbitrary bytes. Every failure must be one of the program's own
// exceptions; what reads must write back to text that reads again and writes the same text.
// Anything else, or a sanitizer report, is a finding.
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyPositionJsonConverter.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Parses the text with the converter and, when it reads, requires its written form to read and
// write alike.
template<typename Converter>
void RoundTrip(std::string_view text)
{
    QByteArray written;
    try {
        written = QByteArray::fromStdString(Converter::Write(Converter::Parse(text)).dump());
    } catch (const Qv::Platform::Exception &) {
        return;
    }
    Qv::TestSupport::RequireRewritesAlike(written, [](const QByteArray &again) {
        return QByteArray::fromStdString(
            Converter::Write(
                Converter::Parse(std::string_view(again.constData(), std::size_t(again.size()))))
                .dump());
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace Qv::SwissEphemeris::JsonConverters;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    RoundTrip<BodyPositionJsonConverter>(text);
    RoundTrip<BodyJsonConverter>(text);
    return 0;
}
