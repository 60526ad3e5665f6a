#pragma once

#include <Qv.SwissEphemerisLibrary/NativeApi.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Qv::SwissEphemeris::Testing {

// A native layer whose position, Delta T, ayanamsa and house entry points are test functions;
// the rest is the linked library. Installed for its lifetime; records every position call.
class NativeFake final
{
public:
    struct Calc
    {
        double t;
        int body;
        int flags;
    };
    // Fills xx and the error text; returns the library's flags result.
    using CalcFunction = std::function<int(double t, int body, int flags, double *xx, char *serr)>;

    NativeFake() { s_Current = this; }
    ~NativeFake() { s_Current = nullptr; }
    NativeFake(const NativeFake &) = delete;
    NativeFake &operator=(const NativeFake &) = delete;

    CalcFunction OnCalc = [](double, int, int flags, double *xx, char *) {
        for (int i = 0; i < 6; ++i)
            xx[i] = 0;
        return flags;
    };
    std::function<double(double t, int flags, char *serr)> OnDeltaT = [](double, int, char *) {
        return 0.0;
    };
    std::function<int(double t, int flags, double *ayanamsa, char *serr)> OnAyanamsa
        = [](double, int, double *a, char *) {
              *a = 24.0;
              return 2;
          };
    std::function<int(double t, int flags, double lat, double lon, int hsys, double *ascmc,
                      double *ascmcSpeed, char *serr)>
        OnHouses = [](double, int flags, double, double, int, double *, double *, char *) {
            return flags;
        };

    std::vector<Calc> Calls;
    std::vector<int> HouseFlags;

    static void WriteError(char *serr, const char *text) { std::strcpy(serr, text); }

private:
    static SwissEphemerisLibrary::NativeApi Table()
    {
        SwissEphemerisLibrary::NativeApi api = SwissEphemerisLibrary::LinkedNativeApi();
        api.calc_ut = [](double t, std::int32_t body, std::int32_t flags, double *xx,
                         char *serr) -> std::int32_t {
            s_Current->Calls.push_back({t, body, flags});
            return s_Current->OnCalc(t, body, flags, xx, serr);
        };
        api.deltat_ex = [](double t, std::int32_t flags, char *serr) {
            return s_Current->OnDeltaT(t, flags, serr);
        };
        api.get_ayanamsa_ex_ut
            = [](double t, std::int32_t flags, double *a, char *serr) -> std::int32_t {
            return s_Current->OnAyanamsa(t, flags, a, serr);
        };
        api.houses_ex2
            = [](double t, std::int32_t flags, double lat, double lon, int hsys, double *cusps,
                 double *ascmc, double *cuspSpeed, double *ascmcSpeed, char *serr) -> int {
            std::memset(cusps, 0, 14 * sizeof(double));
            std::memset(cuspSpeed, 0, 14 * sizeof(double));
            std::memset(ascmc, 0, 10 * sizeof(double));
            std::memset(ascmcSpeed, 0, 10 * sizeof(double));
            s_Current->HouseFlags.push_back(flags);
            return s_Current->OnHouses(t, flags, lat, lon, hsys, ascmc, ascmcSpeed, serr);
        };
        return api;
    }

    inline static NativeFake *s_Current = nullptr;
    inline static SwissEphemerisLibrary::NativeApi s_Table{};
    // Declared last: installed after the hooks above exist, removed before they go.
    SwissEphemerisLibrary::ScopedNativeApi m_Scope{StoreTable()};

    static const SwissEphemerisLibrary::NativeApi &StoreTable()
    {
        s_Table = Table();
        return s_Table;
    }
};

} // namespace Qv::SwissEphemeris::Testing
