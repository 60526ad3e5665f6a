#pragma once

#include <Qv.Infrastructure/JsonContract.h>

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Qv::AppServices::SwissEph::Settings {

// The graph colours: one colour text (#AARRGGBB) per body number, in insertion order, and the
// colour of bodies without an entry. Colour texts are kept as they are, valid or not.
class GraphSettings final
{
public:
    using BodyColorTable = std::vector<std::pair<std::int32_t, QString>>;

    static constexpr const char *DefaultColor = "#FF6B7280";

    // The 34 built-in colours and the default colour.
    GraphSettings();

    // None only between reading a file that holds null and repairing it.
    const std::optional<BodyColorTable> &BodyColors() const { return m_BodyColors; }
    void SetBodyColors(std::optional<BodyColorTable> bodyColors);
    // A null text only between reading a file that holds null and repairing it.
    const QString &DefaultBodyColor() const { return m_DefaultBodyColor; }
    void SetDefaultBodyColor(const QString &color) { m_DefaultBodyColor = color; }

    // The body's own colour, else the default colour.
    QString ColorOf(std::int32_t bodyNumber) const;
    // Replaces the body's colour, or appends an entry for it.
    void SetBodyColor(std::int32_t bodyNumber, const QString &color);

    // Takes a copy of the other's table and its default colour.
    void CopyFrom(const GraphSettings &other);

    static BodyColorTable CreateDefaultBodyColors();

    // "GraphSettings.json": {"BodyColors": {"<body number>": colour, ...} or null,
    // "DefaultBodyColor": colour or null}, indented with CR LF. Reading starts from the
    // defaults and lets each member present replace its whole value; a table key that is not
    // a decimal 32-bit integer makes the file unreadable. Keys naming one body number ("1",
    // "01") read as one entry with the last colour; each body is written once, as "1".
    static Infrastructure::JsonContract<GraphSettings> Contract();

    friend bool operator==(const GraphSettings &, const GraphSettings &) = default;

private:
    std::optional<BodyColorTable> m_BodyColors;
    QString m_DefaultBodyColor;
};

} // namespace Qv::AppServices::SwissEph::Settings
