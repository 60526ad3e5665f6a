/*
 * Forwards calls to the native ephemeris library through a table of function pointers, turning
 * references into pointers, spans into their data and strings into character buffers. One atomic
 * pointer selects the table for the whole process: the linked library's at first, another while a
 * ScopedNativeApi lives. Operations with an error string wrap it in an ErrorBuffer, which copies
 * the text in before the native call and back out afterwards. Native return values pass through
 * unchanged.
 */
#include "Compute.h"

#include "NativeApi.h"

#include <QFile>

#include <swephexp.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Qv::SwissEphemerisLibrary {

namespace {

// The initializers are positional, so they must stay in the field order of NativeApi.
const NativeApi s_Linked{
    &::swe_set_ephe_path,      &::swe_close,      &::swe_set_topo,     &::swe_calc_ut,
    &::swe_utc_time_zone,      &::swe_utc_to_jd,  &::swe_jdut1_to_utc, &::swe_deltat_ex,
    &::swe_get_ayanamsa_ex_ut, &::swe_houses_ex2,
};

// Every thread reads this pointer, so a swap also redirects calls made on other threads.
std::atomic<const NativeApi *> s_Api{&s_Linked};

const NativeApi &Api()
{
    // Acquire pairs with the release in the swap: a thread that sees a new table's address also
    // sees its filled-in entries.
    return *s_Api.load(std::memory_order_acquire);
}

// The library formats some arguments into its error text unchecked: a date conversion given
// 1e300 seconds writes over 300 characters into a buffer meant for 256. The library therefore
// writes into a scratch area large enough for any such text, and the caller receives at most the
// 255 characters its buffer holds.
class ErrorBuffer final
{
public:
    // Only a reference to the string is kept, so the string must outlive this object.
    explicit ErrorBuffer(std::string &text)
        : m_Text(text)
    {
        // One place stays free for the terminator, so a 300-character text goes in as its first
        // 255 characters.
        const std::size_t n = std::min<std::size_t>(text.size(), Compute::ErrorTextCapacity - 1);
        std::memcpy(m_Scratch, text.data(), n);
        m_Scratch[n] = '\0';
    }
    ~ErrorBuffer()
    {
        m_Scratch[sizeof m_Scratch - 1] = '\0';
        // If the library wrote nothing, the scratch area still holds the incoming text and the
        // caller gets it back. A 310-character text comes back as its first 255.
        m_Text.assign(m_Scratch, ::strnlen(m_Scratch, Compute::ErrorTextCapacity - 1));
    }
    ErrorBuffer(const ErrorBuffer &) = delete;
    ErrorBuffer &operator=(const ErrorBuffer &) = delete;

    char *data() { return m_Scratch; }

private:
    std::string &m_Text;
    // Four times 256 gives 1024 characters, room for the text of over 300 described above.
    char m_Scratch[4 * Compute::ErrorTextCapacity]{};
};

} // namespace

const NativeApi &LinkedNativeApi()
{
    return s_Linked;
}

// The exchange installs the new table and fetches the former one in a single step. Only the
// address is stored, so the table must outlive this object. Nested scopes must end in reverse
// order for each to put back the right table.
ScopedNativeApi::ScopedNativeApi(const NativeApi &api)
    : m_Previous(s_Api.exchange(&api, std::memory_order_acq_rel))
{ }

ScopedNativeApi::~ScopedNativeApi()
{
    s_Api.store(m_Previous, std::memory_order_release);
}

void Compute::swe_set_ephe_path(const QString &path)
{
    // The encoded bytes need a named owner, because constData() points into them during the native
    // call.
    const QByteArray encoded = QFile::encodeName(path);
    Api().set_ephe_path(encoded.constData());
}

void Compute::swe_close()
{
    Api().close();
}

void Compute::swe_set_topo(double geolon, double geolat, double geoalt)
{
    Api().set_topo(geolon, geolat, geoalt);
}

std::int32_t Compute::swe_calc_ut_ptr(double tjdUt, std::int32_t ipl, std::int32_t iflag,
                                      std::span<double, 6> xx, std::string &serr)
{
    // The destructor runs once the native call has returned, so serr is updated before the caller
    // reads the result.
    ErrorBuffer buffer(serr);
    return Api().calc_ut(tjdUt, ipl, iflag, xx.data(), buffer.data());
}

void Compute::swe_utc_time_zone(std::int32_t year, std::int32_t month, std::int32_t day,
                                std::int32_t hour, std::int32_t minute, double seconds,
                                double timezone, std::int32_t &yearOut, std::int32_t &monthOut,
                                std::int32_t &dayOut, std::int32_t &hourOut,
                                std::int32_t &minuteOut, double &secondsOut)
{
    // There is no status or error text here; the results land directly in the caller's variables.
    Api().utc_time_zone(year, month, day, hour, minute, seconds, timezone, &yearOut, &monthOut,
                        &dayOut, &hourOut, &minuteOut, &secondsOut);
}

std::int32_t Compute::swe_utc_to_jd(std::int32_t year, std::int32_t month, std::int32_t day,
                                    std::int32_t hour, std::int32_t minute, double seconds,
                                    std::int32_t gregflag, std::span<double, 2> dret,
                                    std::string &serr)
{
    ErrorBuffer buffer(serr);
    return Api().utc_to_jd(year, month, day, hour, minute, seconds, gregflag, dret.data(),
                           buffer.data());
}

void Compute::swe_jdut1_to_utc(double tjdUt, std::int32_t gregflag, std::int32_t &year,
                               std::int32_t &month, std::int32_t &day, std::int32_t &hour,
                               std::int32_t &minute, double &seconds)
{
    Api().jdut1_to_utc(tjdUt, gregflag, &year, &month, &day, &hour, &minute, &seconds);
}

double Compute::swe_deltat_ex(double tjd, std::int32_t iflag, std::string &serr)
{
    ErrorBuffer buffer(serr);
    return Api().deltat_ex(tjd, iflag, buffer.data());
}

std::int32_t Compute::swe_get_ayanamsa_ex_ut(double tjdUt, std::int32_t iflag, double &daya,
                                             std::string &serr)
{
    ErrorBuffer buffer(serr);
    return Api().get_ayanamsa_ex_ut(tjdUt, iflag, &daya, buffer.data());
}

std::int32_t Compute::swe_houses_ex2_ptr(double tjdUt, std::int32_t iflag, double geolat,
                                         double geolon, std::int32_t hsys,
                                         std::span<double, 14> cusps, std::span<double, 10> ascmc,
                                         std::span<double, 14> cuspSpeed,
                                         std::span<double, 10> ascmcSpeed, std::string &serr)
{
    ErrorBuffer buffer(serr);
    return Api().houses_ex2(tjdUt, iflag, geolat, geolon, hsys, cusps.data(), ascmc.data(),
                            cuspSpeed.data(), ascmcSpeed.data(), buffer.data());
}

} // namespace Qv::SwissEphemerisLibrary
