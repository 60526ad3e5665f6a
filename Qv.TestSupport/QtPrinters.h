#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <ostream>

// GoogleTest printers for Qt's text types, so failures show text rather than bytes. They live
// in Qt's namespace (the global one) where argument-dependent lookup finds them.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(QStringView text, std::ostream *os)
{
    PrintTo(text.toString(), os);
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}
