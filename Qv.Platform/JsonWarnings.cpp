#include "JsonWarnings.h"

namespace Qv::Platform::Json {

void LeftOutEntries::Report(const WarningSink &warn) const
{
    if (!warn || m_Count == 0)
        return;
    if (m_Count == 1) {
        warn(m_First);
        return;
    }
    QString first = m_First;
    if (first.endsWith(QLatin1Char('.')))
        first.chop(1);
    const std::size_t more = m_Count - 1;
    warn(QStringLiteral("%1, as %2 %3 more %4 of the same list.")
             .arg(first, QLatin1String(more == 1 ? "was" : "were"))
             .arg(more)
             .arg(QLatin1String(more == 1 ? m_Noun : m_Nouns)));
}

WarningLimit::WarningLimit(WarningSink sink, std::size_t maxWarnings)
    : m_Sink(std::move(sink))
    , m_MaxWarnings(maxWarnings)
{ }

WarningSink WarningLimit::Sink()
{
    return [this](const QString &warning) {
        if (m_Passed == m_MaxWarnings) {
            ++m_LeftOut;
            return;
        }
        ++m_Passed;
        if (m_Sink)
            m_Sink(warning);
    };
}

void WarningLimit::Finish()
{
    if (m_LeftOut == 0 || !m_Sink)
        return;
    m_Sink(QStringLiteral("%1 more %2 about this file %3 left out.")
               .arg(m_LeftOut)
               .arg(QLatin1String(m_LeftOut == 1 ? "warning" : "warnings"))
               .arg(QLatin1String(m_LeftOut == 1 ? "was" : "were")));
}

} // namespace Qv::Platform::Json
