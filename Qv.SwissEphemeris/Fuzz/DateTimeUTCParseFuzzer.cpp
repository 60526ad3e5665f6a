// libFuzzer target: DateTimeUTC::Parse on arbitrary UTF-8 text. Every failure must be one of the
// program's own exceptions; anything else, or a sanitizer report, is a finding.
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const auto value = Qv::SwissEphemeris::DateTimeUTC::Parse(text);
        // What Parse accepts must be a finite moment that writes back as text.
        if (!std::isfinite(value.Seconds()) || value.Seconds() < 0 || value.Seconds() >= 61
            || value.ToString().size() < 23)
            std::abort();
    } catch (const Qv::Platform::Exception &) { }
    return 0;
}
