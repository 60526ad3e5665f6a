#pragma once

#include <QString>

namespace Qv::Library {

// CSV field escaping shared by the exports.
class CsvFormatter
{
public:
    // Doubles every double-quote character; adds no surrounding quotes (the caller does).
    // A null or empty text gives the empty text.
    static QString EscapeField(const QString &field);
};

} // namespace Qv::Library
