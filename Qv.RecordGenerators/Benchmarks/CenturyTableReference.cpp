// qv-century-table-reference OUT.txt [EPHEMERIS_FOLDER]: the reference of the whole-process
// comparison with qv-century-table. A bare program that computes and prints the same table the
// way a plain command-line ephemeris does: one thread, the native library's position call for
// Sun to Pluto and the mean node at every day of the century, and printf of each body's
// longitude, sign position, latitude, distance and speed. The data folder defaults to the
// "Ephemerides" folder beside the program.

#include "CenturyTableSpan.h"

#include <swephexp.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string FolderBesideProgram()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string program(path.data(), length > 0 ? std::size_t(length) : 0);
    return program.substr(0, program.rfind('/') + 1) + "Ephemerides";
}

constexpr const char *Signs[]
    = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: qv-century-table-reference OUT.txt [EPHEMERIS_FOLDER]\n");
        return 2;
    }
    std::string folder = argc == 3 ? argv[2] : FolderBesideProgram();
    swe_set_ephe_path(folder.data());
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const int lastYear = CenturyStudy::StartYear + CenturyStudy::Years;
    const double first = swe_julday(CenturyStudy::StartYear, 1, 1, 0.0, SE_GREG_CAL);
    const double last = swe_julday(lastYear, 1, 1, 0.0, SE_GREG_CAL);
    std::array<double, 6> xx{};
    std::array<char, AS_MAXCH> error{};
    for (double t = first; t < last; t += 1.0) {
        int year = 0, month = 0, day = 0;
        double hour = 0;
        swe_revjul(t, SE_GREG_CAL, &year, &month, &day, &hour);
        std::fprintf(out, "%04d-%02d-%02d 00:00:00", year, month, day);
        for (int body : CenturyStudy::BodyNumbers) {
            if (swe_calc_ut(t, body, SEFLG_SWIEPH | SEFLG_SPEED, xx.data(), error.data()) < 0) {
                std::fprintf(stderr, "%s\n", error.data());
                return 1;
            }
            const int sign = int(xx[0] / 30);
            const double inSign = xx[0] - sign * 30;
            const int degrees = int(inSign);
            const int minutes = int((inSign - degrees) * 60);
            std::fprintf(out, ",%.5f,%02d\xC2\xB0%s%02d',%.5f,%.5f,%.5f", xx[0], degrees,
                         Signs[sign % 12], minutes, xx[1], xx[2], xx[3]);
        }
        std::fputc('\n', out);
    }
    std::fclose(out);
    swe_close();
    return 0;
}
