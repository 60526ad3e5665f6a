#include "CsvReadResult.h"

#include <QStringList>

#include <algorithm>

namespace Qv::AppServices::SwissEph::ReferenceData {

void CsvLeftOutRows::Add(const QString &reason)
{
    const auto known = std::find_if(m_ByReason.begin(), m_ByReason.end(),
                                    [&reason](const auto &entry) { return entry.first == reason; });
    if (known != m_ByReason.end())
        ++known->second;
    else
        m_ByReason.emplace_back(reason, 1);
}

int CsvLeftOutRows::Count() const
{
    int count = 0;
    for (const auto &entry : m_ByReason)
        count += entry.second;
    return count;
}

QString CsvLeftOutRows::Summary() const
{
    const int count = Count();
    if (count == 0)
        return {};
    QStringList reasons;
    for (const auto &[reason, rows] : m_ByReason)
        reasons << QString::number(rows) + QLatin1Char(' ') + reason;
    return (count == 1 ? QStringLiteral("1 row was skipped (")
                       : QStringLiteral("%1 rows were skipped (").arg(count))
           + reasons.join(QStringLiteral(", ")) + QStringLiteral(").");
}

} // namespace Qv::AppServices::SwissEph::ReferenceData
