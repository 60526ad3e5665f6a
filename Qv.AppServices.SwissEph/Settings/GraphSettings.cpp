#include "GraphSettings.h"

#include <Qv.Platform/Exceptions.h>

#include <algorithm>
#include <charconv>

namespace Qv::AppServices::SwissEph::Settings {

namespace Json = Platform::Json;

GraphSettings::GraphSettings()
    : m_BodyColors(CreateDefaultBodyColors())
    , m_DefaultBodyColor(QString::fromLatin1(DefaultColor))
{ }

void GraphSettings::SetBodyColors(std::optional<BodyColorTable> bodyColors)
{
    m_BodyColors = std::move(bodyColors);
}

QString GraphSettings::ColorOf(std::int32_t bodyNumber) const
{
    if (m_BodyColors)
        for (const auto &[number, color] : *m_BodyColors)
            if (number == bodyNumber)
                return color;
    return m_DefaultBodyColor;
}

void GraphSettings::SetBodyColor(std::int32_t bodyNumber, const QString &color)
{
    if (!m_BodyColors)
        m_BodyColors.emplace();
    for (auto &[number, existing] : *m_BodyColors) {
        if (number == bodyNumber) {
            existing = color;
            return;
        }
    }
    m_BodyColors->emplace_back(bodyNumber, color);
}

void GraphSettings::CopyFrom(const GraphSettings &other)
{
    m_BodyColors = other.m_BodyColors;
    m_DefaultBodyColor = other.m_DefaultBodyColor;
}

GraphSettings::BodyColorTable GraphSettings::CreateDefaultBodyColors()
{
    const std::pair<std::int32_t, const char *> table[] = {
        {0, "#FFD09010"},    {1, "#FF7C8CA0"},    {2, "#FFC87818"},    {3, "#FF2FA36B"},
        {4, "#FFD84040"},    {5, "#FF7B68EE"},    {6, "#FF8A6E52"},    {7, "#FF20B2AA"},
        {8, "#FF4E7DE9"},    {9, "#FFB0487E"},    {55, "#FF9370DB"},   {10, "#FF7FA62B"},
        {11, "#FF7FA62B"},   {12, "#FF8A8A8A"},   {13, "#FF8A8A8A"},   {14, "#FF2A7A4E"},
        {15, "#FFC0642F"},   {16, "#FFA8854A"},   {17, "#FF5F8A5F"},   {18, "#FF85A052"},
        {19, "#FFB77BA8"},   {20, "#FFD08A28"},   {40, "#FFB35CA0"},   {41, "#FF6A7060"},
        {42, "#FF4A85C8"},   {43, "#FF9468D0"},   {44, "#FFCC7E58"},   {45, "#FF5E8496"},
        {46, "#FFAA4838"},   {47, "#FF9C95D6"},   {1000, "#FF7E8CA0"}, {1001, "#FF7E8CA0"},
        {1002, "#FF868680"}, {1003, "#FF868680"},
    };
    BodyColorTable colors;
    colors.reserve(std::size(table));
    for (const auto &[number, color] : table)
        colors.emplace_back(number, QString::fromLatin1(color));
    return colors;
}

namespace {

// "01" and "-0" name the same body as "1" and "0": the number is what counts.
std::int32_t ParseBodyNumber(const std::string &key, const std::string &path)
{
    std::int32_t number = 0;
    const char *end = key.data() + key.size();
    const bool digitsOnly = !key.empty()
                            && std::all_of(key.begin() + (key[0] == '-' ? 1 : 0), key.end(),
                                           [](char c) { return c >= '0' && c <= '9'; })
                            && key != "-";
    const auto [ptr, error] = std::from_chars(key.data(), end, number);
    if (!digitsOnly || error != std::errc() || ptr != end)
        throw Platform::JsonError(
            QStringLiteral("The member name at %1 must be a body number (a 32-bit integer).")
                .arg(QString::fromStdString(path)));
    return number;
}

} // namespace

Infrastructure::JsonContract<GraphSettings> GraphSettings::Contract()
{
    Infrastructure::JsonContract<GraphSettings> contract;
    contract.Write = [](Json::JsonWriter &writer, const GraphSettings &settings) {
        writer.BeginObject();
        writer.Name("BodyColors");
        if (const auto &colors = settings.BodyColors()) {
            writer.BeginObject();
            // One entry per body, the one ColorOf answers, under the number's plain spelling.
            std::vector<std::int32_t> written;
            for (const auto &[number, color] : *colors) {
                if (std::find(written.begin(), written.end(), number) != written.end())
                    continue;
                written.push_back(number);
                writer.Name(QString::number(number));
                writer.NullableString(color);
            }
            writer.EndObject();
        } else {
            writer.Null();
        }
        writer.Name("DefaultBodyColor");
        writer.NullableString(settings.DefaultBodyColor());
        writer.EndObject();
    };
    contract.Read = [](const Json::Value &value) {
        Json::RequireObject(value, "$");
        GraphSettings settings;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string path = Json::Member("$", it.key());
            if (it.key() == "BodyColors") {
                if (it.value().is_null()) {
                    settings.SetBodyColors(std::nullopt);
                    continue;
                }
                Json::RequireObject(it.value(), path);
                // Keys spelled differently for one body ("1", "01") make one entry: the last
                // in the file gives the colour, the first its place.
                GraphSettings read;
                read.SetBodyColors(BodyColorTable{});
                for (auto entry = it.value().begin(); entry != it.value().end(); ++entry) {
                    const std::string entryPath = Json::Member(path, entry.key());
                    read.SetBodyColor(
                        ParseBodyNumber(entry.key(), entryPath),
                        Json::ReadNullableString(entry.value(), entryPath).value_or(QString()));
                }
                settings.SetBodyColors(read.BodyColors());
            } else if (it.key() == "DefaultBodyColor") {
                settings.SetDefaultBodyColor(
                    Json::ReadNullableString(it.value(), path).value_or(QString()));
            }
        }
        return settings;
    };
    contract.Options = Json::WriterOptions{true, Json::NewLine::CrLf};
    return contract;
}

} // namespace Qv::AppServices::SwissEph::Settings
