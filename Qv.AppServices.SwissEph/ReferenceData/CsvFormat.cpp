#include "CsvFormat.h"

#include <Qv.Platform/JsonWriter.h>

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace Qv::AppServices::SwissEph::ReferenceData {

namespace {

// The decimal exponent of the first significant digit of an unsigned decimal text, plus one
// (positive for values of 1 and more). Tells an overflow from an underflow.
long long DecimalExponent(const QByteArray &text)
{
    qsizetype e = text.indexOf('e');
    if (e < 0)
        e = text.indexOf('E');
    const QByteArray mantissa = e >= 0 ? text.left(e) : text;
    long long exponent = 0;
    if (e >= 0) {
        bool ok = false;
        exponent = text.mid(e + 1).toLongLong(&ok);
        if (!ok)
            return text.mid(e + 1).startsWith('-') ? -1 : 1;
    }
    qsizetype point = mantissa.indexOf('.');
    if (point < 0)
        point = mantissa.size();
    for (qsizetype i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa.at(i);
        if (c == '.' || c == '0')
            continue;
        return exponent + (i < point ? point - i : -(i - point - 1));
    }
    return 0;
}

} // namespace

QStringList CsvFormat::ParseCsvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            if (inQuotes && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field.append(u'"');
                ++i;
            } else {
                inQuotes = !inQuotes;
                field.append(u'"');
            }
        } else if (c == u',' && !inQuotes) {
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    fields.append(field);
    return fields;
}

QString CsvFormat::StripQuotes(const QString &text)
{
    if (text.isEmpty())
        return QString(u""_qs);
    QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        trimmed = trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

QString CsvFormat::QuoteField(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("\"\"");
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

std::optional<double> CsvFormat::ParseInvariantDouble(const QString &text)
{
    const QString s = text.trimmed();
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!number.match(s).hasMatch()) {
        QString word = s;
        bool negative = false;
        if (word.startsWith(u'+') || word.startsWith(u'-')) {
            negative = word.startsWith(u'-');
            word = word.mid(1);
        }
        if (word.compare(u"NaN", Qt::CaseInsensitive) == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (word.compare(u"Infinity", Qt::CaseInsensitive) == 0)
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        return std::nullopt;
    }
    QByteArray latin = s.toLatin1();
    const bool negative = latin.startsWith('-');
    if (latin.startsWith('+') || latin.startsWith('-'))
        latin.remove(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(),
                                              value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as a double conversion rounds.
        value = DecimalExponent(latin) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != latin.constData() + latin.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

QString CsvFormat::FormatInvariantDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::fromLatin1(Platform::Json::FormatDouble(value));
}

} // namespace Qv::AppServices::SwissEph::ReferenceData
