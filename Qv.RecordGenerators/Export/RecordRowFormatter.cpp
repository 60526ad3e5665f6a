#include "RecordRowFormatter.h"

#include <Qv.Platform/LineEnd.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

#include <QDateTime>
#include <QLocale>

namespace Qv::RecordGenerators::Export {

using Records::RecordColumnIds;

QString RecordRowFormatter::GetValue(const Records::Record *record, const QString &identifier,
                                     const Platform::Culture &culture)
{
    if (!record || identifier.isNull())
        return QString();
    if (identifier == RecordColumnIds::DateTime) {
        const Platform::DateTime &t = record->DateTime();
        const QDateTime clock(QDate(t.Year(), t.Month(), t.Day()),
                              QTime(t.Hour(), t.Minute(), t.Second(), t.Millisecond()), Qt::UTC);
        return QLocale(culture.Name)
            .toString(clock, culture.ShortDatePattern + u' ' + culture.LongTimePattern);
    }
    if (identifier == RecordColumnIds::RecordTypeName)
        return record->RecordTypeName();
    int index = 0;
    if (RecordColumnIds::TryParseMetricIndex(identifier, index))
        return record->RecordMetrics().Value(index);
    return QString();
}

QString RecordRowFormatter::ToTabDelimited(const QStringList &identifiers,
                                           const QStringList &headers,
                                           const Records::RecordList &records,
                                           const Platform::Culture &culture)
{
    QString text = headers.join(u'\t');
    text += Platform::CrLf;
    for (const auto &record : records) {
        for (qsizetype c = 0; c < identifiers.size(); ++c) {
            if (c > 0)
                text += u'\t';
            text += GetValue(record.get(), identifiers[c], culture);
        }
        text += Platform::CrLf;
    }
    return text;
}

namespace {

void AppendRow(QString &text, const QStringList &cells)
{
    text += QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
    text += Platform::CrLf;
}

} // namespace

QString RecordRowFormatter::ToMarkdown(const QStringList &identifiers, const QStringList &headers,
                                       const Records::RecordList &records,
                                       const Platform::Culture &culture)
{
    QString text;
    QStringList heading;
    QStringList rule;
    for (qsizetype c = 0; c < headers.size(); ++c) {
        const bool isDate = c < identifiers.size() && identifiers[c] == RecordColumnIds::DateTime;
        heading << (isDate ? headers[c] + QStringLiteral("   ") : headers[c]);
        rule << (isDate ? QStringLiteral("------") : QStringLiteral("---"));
    }
    AppendRow(text, heading);
    AppendRow(text, rule);
    for (const auto &record : records) {
        QStringList cells;
        for (const QString &identifier : identifiers)
            cells << GetValue(record.get(), identifier, culture)
                         .replace(u'|', QStringLiteral("\\|"))
                         .trimmed();
        AppendRow(text, cells);
    }
    return text;
}

} // namespace Qv::RecordGenerators::Export
