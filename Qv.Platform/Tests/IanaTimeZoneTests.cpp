#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/IanaTimeZone.h>

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using Qv::Platform::DateTime;
using Qv::Platform::IanaTimeZone;

namespace {

int QtOffset(const char *id, std::int64_t utcTicks)
{
    const auto msecs = (utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
    return QTimeZone(id).offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
}

} // namespace

// Offsets are remembered between transitions; every answer must still be the zone's own, also
// when calls alternate between zones, cross transitions and go back in time.
TEST(IanaTimeZone, OffsetsAcrossTransitionsMatchTheZoneData)
{
    struct Sweep
    {
        const char *id;
        DateTime from;
        int hours;
    };
    const Sweep sweeps[] = {
        {"America/New_York", DateTime(2024, 3, 9), 72},
        {"America/New_York", DateTime(2045, 11, 4), 72}, // past the zone file's listed years
        {"Australia/Lord_Howe", DateTime(2036, 10, 4), 48}, // a half-hour change
        {"Europe/London", DateTime(1950, 4, 15), 48},
        {"UTC", DateTime(2000, 1, 1), 5},
    };
    for (int direction : {1, -1}) {
        for (const Sweep &sweep : sweeps) {
            SCOPED_TRACE(sweep.id);
            const IanaTimeZone zone = IanaTimeZone::Find(QString::fromLatin1(sweep.id));
            const IanaTimeZone other = IanaTimeZone::Find(QStringLiteral("Asia/Kolkata"));
            for (int i = 0; i <= sweep.hours * 4; ++i) {
                const int step = direction > 0 ? i : sweep.hours * 4 - i;
                const std::int64_t t = sweep.from.Ticks() + step * (DateTime::TicksPerHour / 4);
                ASSERT_EQ(zone.OffsetSecondsAt(t), QtOffset(sweep.id, t)) << step;
                if (i % 17 == 0) {
                    ASSERT_EQ(other.OffsetSecondsAt(t), 19800);
                }
            }
        }
    }
}
