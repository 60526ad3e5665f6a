#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Qv::AppServices::SwissEph::ReferenceData {

// Splitting, quoting and unquoting of comma-separated fields.
class CsvFormat final
{
public:
    CsvFormat() = delete;

    // The fields of one line, raw: quotes stay in the text. k commas outside quotes give k + 1.
    static QStringList ParseCsvFields(const QString &line);
    // Trims white space and removes one pair of enclosing double quotes; no other unescaping.
    static QString StripQuotes(const QString &text);
    // The field within double quotes, quotes doubled and line breaks turned into spaces.
    static QString QuoteField(const QString &text);

    // Reads a number in the invariant format (sign, digits, optional point and exponent, or
    // NaN/Infinity); none when the text is no such number. Out-of-range values become infinite.
    static std::optional<double> ParseInvariantDouble(const QString &text);
    // The shortest invariant text that reads back as the same double.
    static QString FormatInvariantDouble(double value);
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
