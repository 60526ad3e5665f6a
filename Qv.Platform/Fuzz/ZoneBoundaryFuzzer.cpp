// libFuzzer target: a zone-boundary file as a damaged disk or another program may leave it.
// Reading may fail only with InvalidDataError, must stay within memory in proportion to the input
// (libFuzzer's -rss_limit_mb catches the rest), and what reads must answer every lookup.
// The first byte picks the form: odd, the rest is the file as stored (zlib); even, the rest is
// the inflated form, so that the fuzzer reaches the reader without passing zlib first.
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TimeZones/Internal/ZoneBoundaryData.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Qv::Platform::Internal::ZoneBoundaryData;
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    try {
        const QByteArray bytes
            = (data[0] & 1) ? ZoneBoundaryData::Inflate(rest, std::size_t(256) << 20) : rest;
        const ZoneBoundaryData boundaries = ZoneBoundaryData::Parse(bytes);
        for (int lat = -89; lat <= 89; lat += 8) {
            for (int lon = -179; lon <= 179; lon += 8) {
                const int zone = boundaries.ZoneIndexAt(lat + 0.37, lon + 0.61);
                if (zone != ZoneBoundaryData::Sea
                    && (zone < 0 || std::size_t(zone) >= boundaries.Zones().size()))
                    std::abort();
            }
        }
    } catch (const Qv::Platform::InvalidDataError &) { }
    return 0;
}
