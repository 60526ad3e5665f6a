#include "CsvExchangeService.h"

#include <Qv.Platform/LineEnd.h>

namespace Qv::AppServices::SwissEph::ReferenceData::Internal {

QStringList ReadCsvLines(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Platform::FileNotFoundError(QStringLiteral("The file '%1' was not found.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString message
            = QStringLiteral("Could not read the file '%1': %2").arg(path, file.errorString());
        if (file.error() == QFileDevice::PermissionsError)
            throw Platform::UnauthorizedAccessError(message);
        throw Platform::IOError(message);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Platform::IOError(
            QStringLiteral("Could not read the file '%1': %2").arg(path, file.errorString()));
    // A byte-order mark picks UTF-16 or UTF-32; anything else is read as UTF-8. The decoder
    // drops the mark itself.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

void WriteCsvLines(const QString &path, const QString &header, const QStringList &rows)
{
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(path).dir().exists() && !QDir().mkpath(folder))
        throw Platform::IOError(QStringLiteral("Could not create the folder '%1'.").arg(folder));
    const QString lineBreak = Platform::SystemLineEnd.toString();
    QString text = header + lineBreak;
    for (const QString &row : rows)
        text += row + lineBreak;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString message
            = QStringLiteral("Could not write the file '%1': %2").arg(path, file.errorString());
        if (file.error() == QFileDevice::PermissionsError)
            throw Platform::UnauthorizedAccessError(message);
        throw Platform::IOError(message);
    }
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Platform::IOError(
            QStringLiteral("Could not write the file '%1': %2").arg(path, file.errorString()));
}

bool IsBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

QString MixedLineMessage(qsizetype lineNumber, const QString &header, const QString &line)
{
    return QStringLiteral("Error parsing CSV at line %1: some of its fields carry the type their "
                          "column expects and some do not, so it cannot be told apart from a "
                          "column header and would otherwise be discarded without a word. Correct "
                          "the line, or remove it.\nExpected header: %2\nLine content: %3")
        .arg(lineNumber)
        .arg(header, line);
}

QString RowErrorMessage(qsizetype lineNumber, const QString &message, const QString &line)
{
    return QStringLiteral("Error parsing CSV at line %1: %2\nLine content: %3")
        .arg(lineNumber)
        .arg(message, line);
}

} // namespace Qv::AppServices::SwissEph::ReferenceData::Internal
