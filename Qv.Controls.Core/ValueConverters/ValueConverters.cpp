#include "ValueConverters.h"

#include <Qv.Platform/Exceptions.h>

#include <QHash>
#include <QImageReader>
#include <QLocale>
#include <QMutex>

#include <limits>

namespace Qv::Controls::Core::ValueConverters {

namespace {

const QString AssetScheme = QStringLiteral("avares://");

QMutex s_AssetLock;
QHash<QString, QImage> s_Assets;

// The white space .NET number parsing allows around a number.
bool IsNumberBlank(QChar c)
{
    return c == QLatin1Char(' ') || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
}

QStringView TrimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && IsNumberBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && IsNumberBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

QImage AssetPathToImage(const QString &address)
{
    if (address.trimmed().isEmpty())
        return {};
    const QMutexLocker lock(&s_AssetLock);
    const auto cached = s_Assets.constFind(address);
    if (cached != s_Assets.constEnd())
        return *cached;
    const QString resource = address.startsWith(AssetScheme)
                                 ? QStringLiteral(":/") + address.mid(AssetScheme.size())
                                 : address;
    QImageReader reader(resource);
    QImage image = reader.read();
    if (image.isNull())
        throw Platform::FileNotFoundError(QStringLiteral("The asset '") + address
                                          + QStringLiteral("' could not be loaded: ")
                                          + reader.errorString());
    s_Assets.insert(address, image);
    return image;
}

double BoolToOpacity(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool() ? 1.0 : 0.0;
}

QString IntegerToText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return QString::number(value.toULongLong());
    default:
        return QString();
    }
}

std::optional<std::int32_t> TextToInteger(QStringView text)
{
    const QStringView trimmed = TrimmedBlanks(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype at = 0;
    bool negative = false;
    if (trimmed[0] == QLatin1Char('+') || trimmed[0] == QLatin1Char('-')) {
        negative = trimmed[0] == QLatin1Char('-');
        at = 1;
    }
    if (at == trimmed.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; at < trimmed.size(); ++at) {
        const QChar c = trimmed[at];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

bool IsNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool LessThan(const QVariant &value, const QVariant &parameter)
{
    if (value.typeId() != QMetaType::Double || parameter.typeId() != QMetaType::QString)
        return false;
    QString number = TrimmedBlanks(parameter.toString()).toString();
    // Thousands separators may stand anywhere in the integer part.
    qsizetype integerEnd = number.indexOf(QLatin1Char('.'));
    if (integerEnd < 0)
        integerEnd = number.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (integerEnd < 0)
        integerEnd = number.size();
    number = number.left(integerEnd).remove(QLatin1Char(',')) + number.mid(integerEnd);
    bool ok = false;
    const double bound = QLocale::c().toDouble(number, &ok);
    return ok && value.toDouble() < bound;
}

} // namespace Qv::Controls::Core::ValueConverters
