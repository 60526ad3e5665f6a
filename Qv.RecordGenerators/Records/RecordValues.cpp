#include "RecordValues.h"

namespace Qv::RecordGenerators::Records {

RecordValues RecordValues::FromList(const QStringList &values)
{
    qsizetype chars = 0;
    for (const QString &value : values)
        chars += value.size();
    Builder builder(values.size(), chars);
    for (const QString &value : values)
        builder.Append(value);
    return std::move(builder).Build();
}

QStringList RecordValues::ToList() const
{
    QStringList list;
    list.reserve(Count());
    for (qsizetype n = 0; n < Count(); ++n)
        list.append(At(n).toString());
    return list;
}

} // namespace Qv::RecordGenerators::Records
