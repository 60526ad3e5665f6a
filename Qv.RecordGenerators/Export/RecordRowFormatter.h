#pragma once

#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Records/Record.h>

#include <QString>
#include <QStringList>

namespace Qv::RecordGenerators::Export {

// The clipboard forms of records: tab-delimited text and a Markdown table, every line ended with
// CR LF. Cells are addressed through record column identifiers; missing values give empty cells.
class RecordRowFormatter final
{
public:
    RecordRowFormatter() = delete;

    // "DateTime": the wall-clock time in the culture's short date and long time; "RecordTypeName";
    // "RecordMetrics[n]": value n. Anything else, a null record included, gives the empty text.
    static QString GetValue(const Records::Record *record, const QString &identifier,
                            const Platform::Culture &culture);
    // Headers and values joined by tabs, unquoted.
    static QString ToTabDelimited(const QStringList &identifiers, const QStringList &headers,
                                  const Records::RecordList &records,
                                  const Platform::Culture &culture);
    // A heading row, a rule row and one row per record; values have "|" escaped and are trimmed.
    static QString ToMarkdown(const QStringList &identifiers, const QStringList &headers,
                              const Records::RecordList &records, const Platform::Culture &culture);
};

} // namespace Qv::RecordGenerators::Export
