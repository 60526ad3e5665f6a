#pragma once

#include <cstdint>

namespace Qv::SwissEphemerisLibrary {

// The ten entry points of the native ephemeris library that the program calls, with the
// library's own argument lists. Compute goes through one such table; tests swap in fakes.
struct NativeApi
{
    void (*set_ephe_path)(const char *path);
    void (*close)();
    void (*set_topo)(double geolon, double geolat, double geoalt);
    std::int32_t (*calc_ut)(double tjdUt, std::int32_t ipl, std::int32_t iflag, double *xx,
                            char *serr);
    void (*utc_time_zone)(std::int32_t year, std::int32_t month, std::int32_t day,
                          std::int32_t hour, std::int32_t minute, double seconds, double timezone,
                          std::int32_t *yearOut, std::int32_t *monthOut, std::int32_t *dayOut,
                          std::int32_t *hourOut, std::int32_t *minuteOut, double *secondsOut);
    std::int32_t (*utc_to_jd)(std::int32_t year, std::int32_t month, std::int32_t day,
                              std::int32_t hour, std::int32_t minute, double seconds,
                              std::int32_t gregflag, double *dret, char *serr);
    void (*jdut1_to_utc)(double tjdUt, std::int32_t gregflag, std::int32_t *year,
                         std::int32_t *month, std::int32_t *day, std::int32_t *hour,
                         std::int32_t *minute, double *seconds);
    double (*deltat_ex)(double tjd, std::int32_t iflag, char *serr);
    std::int32_t (*get_ayanamsa_ex_ut)(double tjdUt, std::int32_t iflag, double *daya, char *serr);
    int (*houses_ex2)(double tjdUt, std::int32_t iflag, double geolat, double geolon, int hsys,
                      double *cusps, double *ascmc, double *cuspSpeed, double *ascmcSpeed,
                      char *serr);
};

// The table of the linked library.
const NativeApi &LinkedNativeApi();

// Makes Compute call another table until the object is destroyed (tests).
class ScopedNativeApi final
{
public:
    explicit ScopedNativeApi(const NativeApi &api);
    ~ScopedNativeApi();
    ScopedNativeApi(const ScopedNativeApi &) = delete;
    ScopedNativeApi &operator=(const ScopedNativeApi &) = delete;

private:
    const NativeApi *m_Previous;
};

} // namespace Qv::SwissEphemerisLibrary
