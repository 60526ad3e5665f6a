#include "RecordRowFormatter.h"

#include <Qv.Platform/LineEnd.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

#include <QDateTime>
#include <QLocale>

#include <utility>
#include <vector>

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

namespace {

// The columns' identifiers read once for a whole copy: what each cell takes from its record, and
// the culture's date form built once.
class CellReader
{
public:
    CellReader(const QStringList &identifiers, const Platform::Culture &culture)
        : m_Locale(culture.Name)
        , m_DatePattern(culture.ShortDatePattern + u' ' + culture.LongTimePattern)
    {
        m_Columns.reserve(std::size_t(identifiers.size()));
        for (const QString &identifier : identifiers) {
            Column column;
            if (identifier.isNull())
                column.What = Kind::Nothing;
            else if (identifier == RecordColumnIds::DateTime)
                column.What = Kind::DateTime;
            else if (identifier == RecordColumnIds::RecordTypeName)
                column.What = Kind::TypeName;
            else if (RecordColumnIds::TryParseMetricIndex(identifier, column.Index))
                column.What = Kind::Metric;
            m_Columns.push_back(column);
        }
        m_Cells.resize(m_Columns.size());
    }

    // The texts of the record's cells in column order, valid until the next call.
    const std::vector<QAnyStringView> &Read(const Records::Record *record)
    {
        m_Date.clear();
        for (std::size_t c = 0; c < m_Columns.size(); ++c)
            m_Cells[c] = record ? Cell(*record, m_Columns[c]) : QAnyStringView();
        return m_Cells;
    }

private:
    enum class Kind { Nothing, DateTime, TypeName, Metric };
    struct Column
    {
        Kind What = Kind::Nothing;
        int Index = 0;
    };

    QAnyStringView Cell(const Records::Record &record, const Column &column)
    {
        switch (column.What) {
        case Kind::DateTime:
            if (m_Date.isEmpty()) {
                const Platform::DateTime &t = record.DateTime();
                const QDateTime clock(QDate(t.Year(), t.Month(), t.Day()),
                                      QTime(t.Hour(), t.Minute(), t.Second(), t.Millisecond()),
                                      Qt::UTC);
                m_Date = m_Locale.toString(clock, m_DatePattern);
            }
            return m_Date;
        case Kind::TypeName:
            return record.RecordTypeName();
        case Kind::Metric: {
            const Records::RecordValues &values = record.RecordMetrics();
            return column.Index >= 0 && column.Index < values.Count() ? values.At(column.Index)
                                                                      : QAnyStringView();
        }
        case Kind::Nothing:
            break;
        }
        return {};
    }

    std::vector<Column> m_Columns;
    std::vector<QAnyStringView> m_Cells;
    QLocale m_Locale;
    QString m_DatePattern;
    QString m_Date;
};

// Writes rows straight into the text: each row is given room for its longest possible form at
// once, and the text is cut back to what was written.
class RowWriter
{
public:
    RowWriter(QString &text, qsizetype rows)
        : m_Text(text)
        , m_HeadingSize(text.size())
        , m_RowsLeft(rows)
    { }

    QChar *Begin(qsizetype longest)
    {
        m_Start = m_Text.size();
        m_Text.resize(m_Start + longest);
        return m_Text.data() + m_Start;
    }

    void End(const QChar *end)
    {
        m_Text.truncate(end - m_Text.constData());
        // After the first row the rest are judged alike, and room for them is made once.
        if (--m_RowsLeft > 0 && m_Start == m_HeadingSize) {
            const qsizetype perRow = m_Text.size() - m_HeadingSize + 1;
            m_Text.reserve(m_Text.size() + perRow * m_RowsLeft + perRow * m_RowsLeft / 8);
        }
    }

    static QChar *Put(QChar *out, QStringView text)
    {
        return std::copy_n(text.data(), text.size(), out);
    }
    static QChar *Put(QChar *out, QLatin1StringView text)
    {
        for (const char c : text)
            *out++ = QChar(uchar(c));
        return out;
    }
    static QChar *PutCell(QChar *out, QAnyStringView text)
    {
        return Records::RecordValues::VisitText(text, [out](auto view) { return Put(out, view); });
    }

private:
    QString &m_Text;
    qsizetype m_HeadingSize;
    qsizetype m_RowsLeft;
    qsizetype m_Start = 0;
};

void AppendRow(QString &text, const QStringList &cells)
{
    text += QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
    text += Platform::CrLf;
}

} // namespace

QString RecordRowFormatter::ToTabDelimited(const QStringList &identifiers,
                                           const QStringList &headers,
                                           const Records::RecordList &records,
                                           const Platform::Culture &culture)
{
    QString text = headers.join(u'\t');
    text += Platform::CrLf;
    CellReader reader(identifiers, culture);
    RowWriter writer(text, qsizetype(records.size()));
    for (const auto &record : records) {
        const std::vector<QAnyStringView> &cells = reader.Read(record.get());
        qsizetype longest = qsizetype(cells.size()) + Platform::CrLf.size();
        for (QAnyStringView cell : cells)
            longest += cell.size();
        QChar *out = writer.Begin(longest);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                *out++ = u'\t';
            out = RowWriter::PutCell(out, cells[c]);
        }
        out = RowWriter::Put(out, Platform::CrLf);
        writer.End(out);
    }
    return text;
}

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
    CellReader reader(identifiers, culture);
    RowWriter writer(text, qsizetype(records.size()));
    for (const auto &record : records) {
        const std::vector<QAnyStringView> &cells = reader.Read(record.get());
        // "| " and " |" around the row, " | " between cells, every character possibly escaped.
        qsizetype longest = 4 + 3 * qsizetype(cells.size()) + Platform::CrLf.size();
        for (QAnyStringView cell : cells)
            longest += 2 * cell.size();
        QChar *out = writer.Begin(longest);
        out = RowWriter::Put(out, u"| ");
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out = RowWriter::Put(out, u" | ");
            // Each cell trimmed, its bars escaped.
            out = Records::RecordValues::VisitText(cells[c], [out](auto whole) mutable {
                const auto cell = whole.trimmed();
                qsizetype from = 0;
                for (qsizetype bar = cell.indexOf(u'|'); bar >= 0; bar = cell.indexOf(u'|', from)) {
                    out = RowWriter::Put(out, cell.mid(from, bar - from));
                    *out++ = u'\\';
                    *out++ = u'|';
                    from = bar + 1;
                }
                return RowWriter::Put(out, cell.mid(from));
            });
        }
        out = RowWriter::Put(out, u" |");
        out = RowWriter::Put(out, Platform::CrLf);
        writer.End(out);
    }
    return text;
}

} // namespace Qv::RecordGenerators::Export
