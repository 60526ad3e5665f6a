// Reads places, one a line as "latitude longitude" (decimal degrees separated by white space),
// from standard input and writes the zone id of each on its own line. A line that does not hold
// two finite numbers is reported on standard error with its number and answered with an empty
// line, so that answers stay beside their places; the tool goes on and exits with 1 at the end.
// Blank lines are skipped. An optional argument names the boundary file.
#include <Qv.Platform/TimeZones/TimeZoneLookup.h>

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::optional<double> ReadNumber(std::string_view token)
{
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The two numbers of a line, or nothing when it holds anything else.
std::optional<std::pair<double, double>> ReadPlace(std::string_view line)
{
    std::optional<double> numbers[2];
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !IsSpace(line[end]))
            ++end;
        if (count == 2)
            return std::nullopt;
        numbers[count++] = ReadNumber(line.substr(i, end - i));
        i = end;
    }
    if (count != 2 || !numbers[0] || !numbers[1])
        return std::nullopt;
    return std::pair(*numbers[0], *numbers[1]);
}

bool IsBlank(std::string_view line)
{
    for (const char c : line)
        if (!IsSpace(c))
            return false;
    return true;
}

} // namespace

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
    std::string line;
    std::string out;
    long lineNumber = 0;
    bool anyBad = false;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (IsBlank(line))
            continue;
        if (const auto place = ReadPlace(line)) {
            out += lookup.TimeZoneIdAt(place->first, place->second).toStdString();
        } else {
            anyBad = true;
            std::cout << out << std::flush;
            out.clear();
            std::fprintf(stderr, "line %ld: not a latitude and a longitude: %s\n", lineNumber,
                         line.c_str());
        }
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    return anyBad ? 1 : 0;
}
