// Reads "latitude longitude" pairs, one a line, from standard input and writes the zone id of
// each on its own line. An optional argument names the boundary file.
#include <Qv.Platform/TimeZones/TimeZoneLookup.h>

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const Qv::Platform::TimeZoneLookup lookup(args.size() > 1 ? args.at(1) : QString());
    if (!lookup.Load()) {
        std::fprintf(stderr, "The time-zone boundary data could not be read.\n");
        return 1;
    }
    std::ios::sync_with_stdio(false);
    double latitude = 0;
    double longitude = 0;
    std::string out;
    while (std::cin >> latitude >> longitude) {
        out += lookup.TimeZoneIdAt(latitude, longitude).toStdString();
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    return 0;
}
