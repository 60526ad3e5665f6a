#pragma once

#include "CsvFormat.h"
#include "CsvReadResult.h"

#include <Qv.Platform/Exceptions.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace Qv::AppServices::SwissEph::ReferenceData {

enum class CsvFirstLineKind { Header, Data, Mixed };

namespace Internal {
// Non-template halves of the exchange: reading the lines of a file and writing one.
QStringList ReadCsvLines(const QString &path);
void WriteCsvLines(const QString &path, const QString &header, const QStringList &rows);
bool IsBlank(const QString &line);
QString MixedLineMessage(qsizetype lineNumber, const QString &header, const QString &line);
QString RowErrorMessage(qsizetype lineNumber, const QString &message, const QString &line);

} // namespace Internal

// Reads and writes a whole CSV file of items under a fixed header line. A concrete exchange
// supplies the header, the fields and how a row becomes an item and back.
template<typename T>
class CsvExchangeService
{
public:
    virtual ~CsvExchangeService() = default;

    // The items of the file, in file order, and the rows left out. The work is done on the
    // calling thread: a locations file is small, and the one slow step (reading the zone
    // boundaries) happens once per run.
    QCoro::Task<CsvReadResult<T>> ReadCsvAsync(QString path) const { co_return ReadCsv(path); }
    QCoro::Task<void> WriteCsvAsync(QString path, std::vector<T> items) const
    {
        WriteCsv(path, items);
        co_return;
    }

    CsvReadResult<T> ReadCsv(const QString &path) const
    {
        const QStringList lines = Internal::ReadCsvLines(path);
        qsizetype first = 0;
        while (first < lines.size() && Internal::IsBlank(lines.at(first)))
            ++first;
        CsvReadResult<T> result;
        if (first == lines.size())
            return result;
        qsizetype start = first;
        switch (ClassifyFirstLine(lines.at(first))) {
        case CsvFirstLineKind::Header:
            start = first + 1;
            break;
        case CsvFirstLineKind::Data:
            break;
        case CsvFirstLineKind::Mixed:
            throw Platform::FormatError(
                Internal::MixedLineMessage(first + 1, HeaderLine(), lines.at(first)));
        }
        for (qsizetype i = start; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            if (Internal::IsBlank(line))
                continue;
            try {
                const QStringList fields = CsvFormat::ParseCsvFields(line);
                if (fields.size() != FieldCount())
                    throw Platform::FormatError(QStringLiteral("Expected %1 fields but found %2")
                                                    .arg(FieldCount())
                                                    .arg(fields.size()));
                CsvRow<T> row = ParseFields(fields);
                if (T *item = std::get_if<T>(&row))
                    result.Items.push_back(std::move(*item));
                else
                    result.LeftOut.Add(std::get<CsvLeftOut>(row).Reason);
            } catch (const std::exception &error) {
                throw Platform::FormatError(
                    Internal::RowErrorMessage(i + 1, Platform::MessageOf(error), line),
                    std::current_exception());
            }
        }
        return result;
    }

    void WriteCsv(const QString &path, const std::vector<T> &items) const
    {
        QStringList rows;
        rows.reserve(qsizetype(items.size()));
        for (const T &item : items)
            rows.append(FormatFields(item));
        Internal::WriteCsvLines(path, HeaderLine(), rows);
    }

    CsvFirstLineKind ClassifyFirstLine(const QString &line) const
    {
        const QStringList fields = CsvFormat::ParseCsvFields(line);
        if (MatchesHeaderLine(fields))
            return CsvFirstLineKind::Header;
        if (fields.size() == 1)
            return CsvFirstLineKind::Data;
        int examined = 0;
        int parsed = 0;
        for (int index : TypedFieldIndices()) {
            if (index >= fields.size())
                continue;
            ++examined;
            if (TypedFieldParses(index, fields.at(index)))
                ++parsed;
        }
        if (examined == 0 || parsed == examined)
            return CsvFirstLineKind::Data;
        return parsed == 0 ? CsvFirstLineKind::Header : CsvFirstLineKind::Mixed;
    }

    bool MatchesHeaderLine(const QStringList &fields) const
    {
        const QStringList header = CsvFormat::ParseCsvFields(HeaderLine());
        if (header.size() != fields.size())
            return false;
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (CsvFormat::StripQuotes(fields.at(i))
                    .trimmed()
                    .compare(CsvFormat::StripQuotes(header.at(i)).trimmed(), Qt::CaseInsensitive)
                != 0)
                return false;
        }
        return true;
    }

    virtual QString HeaderLine() const = 0;
    virtual int FieldCount() const = 0;
    // The fields that must carry a typed value (numbers); they tell a header from data.
    virtual std::vector<int> TypedFieldIndices() const = 0;
    virtual bool TypedFieldParses(int index, const QString &text) const = 0;
    // The item of a row, or why the row is left out.
    virtual CsvRow<T> ParseFields(const QStringList &fields) const = 0;
    // The row text of an item, without line end.
    virtual QString FormatFields(const T &item) const = 0;
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
