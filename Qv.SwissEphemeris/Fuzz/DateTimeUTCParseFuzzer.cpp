// libFuzzer target: DateTimeUTC::Parse on arbitrary UTF-8 text. Every failure must be one of the
// program's own exceptions. What Parse accepts must be a finite moment whose text form reads
// again to the same fields, cut to the millisecond as the text form is, and writes the same text;
// anything else, or a sanitizer report, is a finding.
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

using Qv::SwissEphemeris::DateTimeUTC;
using Qv::TestSupport::FuzzFinding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    DateTimeUTC value;
    try {
        value = DateTimeUTC::Parse(text);
    } catch (const Qv::Platform::Exception &) {
        return 0;
    }
    const double seconds = value.Seconds();
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= 61)
        FuzzFinding("seconds out of range", text);
    const QString written = value.ToString();
    DateTimeUTC again;
    try {
        again = DateTimeUTC::Parse(written);
    } catch (const Qv::Platform::Exception &error) {
        FuzzFinding(qPrintable(error.Message()), written);
    }
    if (again.ToString() != written)
        FuzzFinding("the written text reads as another", written);
    const double cut = std::trunc(seconds * 1000) / 1000;
    if (again.Year() != value.Year() || again.Month() != value.Month() || again.Day() != value.Day()
        || again.Hour() != value.Hour() || again.Minute() != value.Minute()
        || (again.Seconds() != seconds && std::fabs(again.Seconds() - cut) > 1e-9))
        FuzzFinding("the written text reads as another moment",
                    text + QLatin1String(" -> ") + written);
    return 0;
}
