#pragma once

#include <QImage>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <optional>

// The controls' value converters, as functions: one direction each, except the integer text.
namespace Qv::Controls::Core::ValueConverters {

// The image of an application asset ("avares://Package/Path" is the resource ":/Package/Path"),
// loaded once per address; a null image for a blank address. A missing or unreadable asset fails
// with FileNotFoundError and is not remembered. Thread-safe.
QImage AssetPathToImage(const QString &address);

// 1.0 for a bool true; 0.0 for false, none and anything that is not a bool.
double BoolToOpacity(const QVariant &value);

// The decimal text of an integer (invariant culture); "" for anything else.
QString IntegerToText(const QVariant &value);
// A 32-bit integer from text with optional blanks around it and a leading sign; none for blank,
// unreadable or out-of-range text.
std::optional<std::int32_t> TextToInteger(QStringView text);

// Whether the value is none.
bool IsNull(const QVariant &value);

// Whether a double value is below the parameter, a number written in the invariant culture
// (sign, decimal point, exponent and thousands separators allowed); false for a value that is
// not a double or a parameter that is not such a text.
bool LessThan(const QVariant &value, const QVariant &parameter);

} // namespace Qv::Controls::Core::ValueConverters
