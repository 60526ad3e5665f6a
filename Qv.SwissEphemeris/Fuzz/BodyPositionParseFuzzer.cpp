// libFuzzer target: the token-by-token readers of BodyPositionJsonConverter and
// BodyJsonConverter on arbitrary bytes. Every failure must be one of the program's own
// exceptions; anything else, or a sanitizer report, is a finding.
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyPositionJsonConverter.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        Qv::SwissEphemeris::JsonConverters::BodyPositionJsonConverter::Parse(text);
    } catch (const Qv::Platform::Exception &) { }
    try {
        Qv::SwissEphemeris::JsonConverters::BodyJsonConverter::Parse(text);
    } catch (const Qv::Platform::Exception &) { }
    return 0;
}
