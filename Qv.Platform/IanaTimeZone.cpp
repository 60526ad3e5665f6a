#include "IanaTimeZone.h"

#include "CivilCalendar.h"
#include "DateTime.h"
#include "Exceptions.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace Qv::Platform {

namespace {

constexpr std::int64_t TicksPerSecond = DateTime::TicksPerSecond;
// Wider than the largest offset any zone has used, so every transition that can touch a local
// time lies inside the window searched around it.
constexpr std::int64_t SearchWindow = 2 * DateTime::TicksPerDay;

QDateTime UtcAt(std::int64_t ticks)
{
    return QDateTime::fromMSecsSinceEpoch(
        CivilCalendar::FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerMillisecond),
        Qt::UTC);
}

std::int64_t TicksOf(const QDateTime &utc)
{
    return utc.toMSecsSinceEpoch() * DateTime::TicksPerMillisecond + DateTime::UnixEpochTicks;
}

// Zone names are path-like ("America/Argentina/Buenos_Aires"); anything else could make the
// zone reader look outside the database folder, so it is refused before the lookup.
bool IsPlainZoneName(const QString &id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    for (const QStringView part : QStringView(id).split(u'/')) {
        if (part.isEmpty() || part.startsWith(u'-'))
            return false;
        for (const QChar c : part) {
            const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                            || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'+';
            if (!ok)
                return false;
        }
    }
    return true;
}

} // namespace

IanaTimeZone::IanaTimeZone(QString id, QTimeZone zone)
    : m_Id(std::move(id))
    , m_Zone(std::move(zone))
{ }

IanaTimeZone IanaTimeZone::Find(const QString &id)
{
    // Lookups come in runs of one id (every record of a study converts its moment) and an id
    // names the same zone on every lookup, so the last zone found is kept per thread.
    thread_local std::optional<IanaTimeZone> last;
    if (last && last->m_Id == id)
        return *last;
    if (IsPlainZoneName(id)) {
        QTimeZone zone(id.toUtf8());
        if (zone.isValid()) {
            last = IanaTimeZone(id, std::move(zone));
            return *last;
        }
    }
    throw TimeZoneNotFoundError(
        QStringLiteral("The time zone \"%1\" is not in the time-zone database.").arg(id));
}

int IanaTimeZone::OffsetSecondsAt(std::int64_t utcTicks) const
{
    // An offset holds from one transition to the next. Conversions come in runs through one
    // zone (every record of a study), so the span of the last answer is kept per thread and
    // Qt's comparatively slow zone lookup runs about twice a year of steps.
    struct Span
    {
        QString Id;
        std::int64_t From = 0;
        std::int64_t To = 0;
        int Offset = 0;
    };
    thread_local Span last;
    if (utcTicks >= last.From && utcTicks < last.To && last.Id == m_Id)
        return last.Offset;
    const QDateTime at = UtcAt(utcTicks);
    const int offset = m_Zone.offsetFromUtc(at);
    Span span{m_Id, std::numeric_limits<std::int64_t>::min(),
              std::numeric_limits<std::int64_t>::max(), offset};
    if (m_Zone.hasTransitions()) {
        // The last transition at or before the instant (to the millisecond) and the next one.
        const QTimeZone::OffsetData previous = m_Zone.previousTransition(at.addMSecs(1));
        const QTimeZone::OffsetData next = m_Zone.nextTransition(at);
        if (previous.atUtc.isValid())
            span.From = TicksOf(previous.atUtc);
        if (next.atUtc.isValid())
            span.To = TicksOf(next.atUtc);
    }
    if (span.From <= utcTicks && utcTicks < span.To)
        last = std::move(span);
    return offset;
}

IanaTimeZone::LocalMapping IanaTimeZone::MapLocal(std::int64_t localTicks) const
{
    // Every offset in force around the local time is a candidate; an instant local - offset is
    // a true reading of the local time when the zone has that very offset at that instant.
    const QDateTime from = UtcAt(localTicks - SearchWindow);
    const QDateTime to = UtcAt(localTicks + SearchWindow);
    const QTimeZone::OffsetDataList transitions = m_Zone.transitions(from, to);

    std::vector<int> offsets{m_Zone.offsetFromUtc(from)};
    for (const auto &transition : transitions)
        offsets.push_back(transition.offsetFromUtc);

    std::vector<std::int64_t> instants;
    for (const int offset : offsets) {
        const std::int64_t instant = localTicks - offset * TicksPerSecond;
        if (OffsetSecondsAt(instant) == offset)
            instants.push_back(instant);
    }
    std::sort(instants.begin(), instants.end());
    instants.erase(std::unique(instants.begin(), instants.end()), instants.end());

    if (instants.size() == 1)
        return {LocalKind::Unique, instants.front(), instants.front()};
    if (instants.size() > 1)
        return {LocalKind::Ambiguous, instants.front(), instants.back()};

    // In a gap: read the local time with the offset of just before the forward transition,
    // which lands after it and shows the local time moved forward by the gap's length.
    for (const auto &transition : transitions) {
        const std::int64_t at = TicksOf(transition.atUtc);
        const int before = OffsetSecondsAt(at - TicksPerSecond);
        const int after = transition.offsetFromUtc;
        if (after > before && localTicks >= at + before * TicksPerSecond
            && localTicks < at + after * TicksPerSecond) {
            const std::int64_t instant = localTicks - before * TicksPerSecond;
            return {LocalKind::Skipped, instant, instant};
        }
    }
    // Not reached for a consistent zone; read the local time with the offset it starts from.
    const std::int64_t instant = localTicks - offsets.front() * TicksPerSecond;
    return {LocalKind::Skipped, instant, instant};
}

} // namespace Qv::Platform
