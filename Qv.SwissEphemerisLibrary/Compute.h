#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>

namespace Qv::SwissEphemerisLibrary {

// The only caller of the native ephemeris library: one thin operation per entry point, with
// no logic of its own. Results, negative values and error texts are for the callers to read.
//
// Error texts: the caller's string goes in as the library's 256-character buffer and comes back
// holding the library's zero-terminated text (at most 255 characters); the binding never clears
// it. Callers keep one such string per thread.
class Compute final
{
public:
    static constexpr int ErrorTextCapacity = 256;

    Compute() = delete;

    // The path is handed over in the file-system encoding.
    static void swe_set_ephe_path(const QString &path);
    static void swe_close();
    static void swe_set_topo(double geolon, double geolat, double geoalt);
    static std::int32_t swe_calc_ut_ptr(double tjdUt, std::int32_t ipl, std::int32_t iflag,
                                        std::span<double, 6> xx, std::string &serr);
    static void swe_utc_time_zone(std::int32_t year, std::int32_t month, std::int32_t day,
                                  std::int32_t hour, std::int32_t minute, double seconds,
                                  double timezone, std::int32_t &yearOut, std::int32_t &monthOut,
                                  std::int32_t &dayOut, std::int32_t &hourOut,
                                  std::int32_t &minuteOut, double &secondsOut);
    static std::int32_t swe_utc_to_jd(std::int32_t year, std::int32_t month, std::int32_t day,
                                      std::int32_t hour, std::int32_t minute, double seconds,
                                      std::int32_t gregflag, std::span<double, 2> dret,
                                      std::string &serr);
    static void swe_jdut1_to_utc(double tjdUt, std::int32_t gregflag, std::int32_t &year,
                                 std::int32_t &month, std::int32_t &day, std::int32_t &hour,
                                 std::int32_t &minute, double &seconds);
    static double swe_deltat_ex(double tjd, std::int32_t iflag, std::string &serr);
    static std::int32_t swe_get_ayanamsa_ex_ut(double tjdUt, std::int32_t iflag, double &daya,
                                               std::string &serr);
    static std::int32_t swe_houses_ex2_ptr(double tjdUt, std::int32_t iflag, double geolat,
                                           double geolon, std::int32_t hsys,
                                           std::span<double, 14> cusps, std::span<double, 10> ascmc,
                                           std::span<double, 14> cuspSpeed,
                                           std::span<double, 10> ascmcSpeed, std::string &serr);
};

} // namespace Qv::SwissEphemerisLibrary
