#include "TimeZoneLookup.h"

#include "Internal/ZoneBoundaryData.h"

#include <Qv.Platform/Exceptions.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Qv::Platform {

namespace {

// The file inflates to about 15 MB; anything far beyond is not ours.
constexpr std::size_t MaxInflatedBytes = std::size_t(256) << 20;

// Shortest text that reads back as the same double, for log lines.
QString Number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Logging must never turn a lookup into a failure.
void LogQuietly(const Logger &logger, LogLevel level, const QString &message) noexcept
{
    try {
        logger.Log(level, message);
    } catch (...) { }
}

// Zones renamed or split off in recent tz releases, each with the id an older database knows.
constexpr std::pair<const char *, const char *> OlderIds[] = {
    {"Europe/Kyiv", "Europe/Kiev"},
    {"America/Nuuk", "America/Godthab"},
    {"Pacific/Kanton", "Pacific/Enderbury"},
    {"America/Ciudad_Juarez", "America/Ojinaga"},
    {"America/Coyhaique", "America/Punta_Arenas"},
    {"America/Punta_Arenas", "America/Santiago"},
    {"Asia/Qostanay", "Asia/Almaty"},
    {"Asia/Famagusta", "Asia/Nicosia"},
    {"Asia/Yangon", "Asia/Rangoon"},
    {"Asia/Kolkata", "Asia/Calcutta"},
    {"Asia/Kathmandu", "Asia/Katmandu"},
    {"Asia/Ho_Chi_Minh", "Asia/Saigon"},
    {"Atlantic/Faroe", "Atlantic/Faeroe"},
    {"Europe/Saratov", "Europe/Volgograd"},
    {"Europe/Ulyanovsk", "Europe/Samara"},
    {"Europe/Astrakhan", "Europe/Samara"},
    {"Asia/Tomsk", "Asia/Novosibirsk"},
    {"Asia/Barnaul", "Asia/Novosibirsk"},
    {"Asia/Atyrau", "Asia/Aqtau"},
    {"America/Fort_Nelson", "America/Vancouver"},
};

// Some backends list only geographic ids as available but still open the Etc ones.
bool IsKnown(const QString &id)
{
    const QByteArray utf8 = id.toUtf8();
    return QTimeZone::isTimeZoneIdAvailable(utf8) || QTimeZone(utf8).isValid();
}

// The id itself, or an older name of it, or null when QTimeZone knows neither.
QString KnownIdFor(const std::string &id)
{
    const QString name = QString::fromStdString(id);
    if (IsKnown(name))
        return name;
    for (const auto &[current, older] : OlderIds) {
        if (id == current) {
            const QString candidate = QString::fromLatin1(older);
            if (IsKnown(candidate))
                return candidate;
        }
    }
    return {};
}

// The ids of the nautical zones Etc/GMT+12 (index 0) to Etc/GMT-12 (index 24), each replaced
// by "UTC" where QTimeZone cannot open it.
const std::vector<QString> &NauticalIds()
{
    static const std::vector<QString> ids = [] {
        std::vector<QString> result;
        for (int hours = -12; hours <= 12; ++hours) {
            QString id = hours == 0  ? QStringLiteral("Etc/GMT")
                         : hours > 0 ? QStringLiteral("Etc/GMT-%1").arg(hours)
                                     : QStringLiteral("Etc/GMT+%1").arg(-hours);
            result.push_back(IsKnown(id) ? id : QStringLiteral("UTC"));
        }
        return result;
    }();
    return ids;
}

} // namespace

struct TimeZoneLookup::Data
{
    std::optional<Internal::ZoneBoundaryData> boundaries;
    // Per zone index the id to answer; null where QTimeZone knows no name for the zone.
    std::vector<QString> ids;
};

struct TimeZoneLookup::Once
{
    std::once_flag flag;
};

TimeZoneLookup::TimeZoneLookup(QString dataFilePath, Logger logger)
    : m_DataFilePath(dataFilePath.isEmpty() ? DefaultDataFilePath() : std::move(dataFilePath))
    , m_Logger(std::move(logger))
    , m_Once(std::make_unique<Once>())
{ }

TimeZoneLookup::~TimeZoneLookup() = default;

QString TimeZoneLookup::DefaultDataFilePath()
{
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QDir::currentPath();
    return QDir(folder).filePath(QStringLiteral("TimeZones/zone-boundaries.qvtz"));
}

QString TimeZoneLookup::NauticalZoneId(double longitude)
{
    const auto &ids = NauticalIds();
    if (!std::isfinite(longitude))
        return ids[12];
    if (std::abs(longitude) >= 180)
        return ids[0];
    // Etc ids count hours west of Greenwich as positive, the reverse of the offset.
    const int hours = static_cast<int>(std::floor(longitude / 15 + 0.5));
    return ids[std::size_t(std::clamp(hours, -12, 12) + 12)];
}

const TimeZoneLookup::Data *TimeZoneLookup::EnsureData() const noexcept
{
    try {
        std::call_once(m_Once->flag, [this] {
            auto data = std::make_shared<Data>();
            try {
                QElapsedTimer timer;
                timer.start();
                QFile file(m_DataFilePath);
                if (!file.open(QIODevice::ReadOnly))
                    throw IOError(file.errorString());
                const QByteArray bytes
                    = Internal::ZoneBoundaryData::Inflate(file.readAll(), MaxInflatedBytes);
                data->boundaries = Internal::ZoneBoundaryData::Parse(bytes);
                for (const std::string &zone : data->boundaries->Zones()) {
                    data->ids.push_back(KnownIdFor(zone));
                    if (data->ids.back().isNull())
                        LogQuietly(m_Logger, LogLevel::Warning,
                                   QStringLiteral("Time zone %1 is unknown to this system; places "
                                                  "in it have no time zone of their own")
                                       .arg(QString::fromStdString(zone)));
                }
                LogQuietly(m_Logger, LogLevel::Debug,
                           QStringLiteral("Read time-zone boundaries of %1 from '%2' in %3 ms")
                               .arg(QString::fromStdString(data->boundaries->Source()),
                                    m_DataFilePath, QString::number(timer.elapsed())));
            } catch (const std::exception &error) {
                data->boundaries.reset();
                data->ids.clear();
                LogQuietly(m_Logger, LogLevel::Error,
                           QStringLiteral("Time-zone boundary data '%1' could not be read (%2); "
                                          "no place has a time zone of its own")
                               .arg(m_DataFilePath, MessageOf(error)));
            }
            m_Data = std::move(data);
            m_Loaded.store(true, std::memory_order_release);
        });
    } catch (...) {
        return nullptr;
    }
    return m_Data.get();
}

bool TimeZoneLookup::Load() const noexcept
{
    const Data *data = EnsureData();
    return data && data->boundaries.has_value();
}

std::size_t TimeZoneLookup::DataMemoryBytes() const noexcept
{
    const Data *data = EnsureData();
    if (!data || !data->boundaries)
        return 0;
    std::size_t bytes = data->boundaries->MemoryBytes();
    for (const QString &id : data->ids)
        bytes += sizeof id + std::size_t(id.capacity()) * sizeof(QChar);
    return bytes;
}

TimeZoneLookup::Answer TimeZoneLookup::AnswerAt(double latitude, double longitude) const
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        LogQuietly(m_Logger, LogLevel::Warning,
                   QStringLiteral("Coordinates (%1, %2) are not finite numbers; they have no "
                                  "time zone")
                       .arg(Number(latitude), Number(longitude)));
        return {NauticalIds()[12], false};
    }
    if (latitude < -90 || latitude > 90) {
        const double clamped = latitude < 0 ? -90.0 : 90.0;
        LogQuietly(m_Logger, LogLevel::Warning,
                   QStringLiteral("Latitude %1 lies outside -90 to 90; clamped to %2")
                       .arg(Number(latitude), Number(clamped)));
        latitude = clamped;
    }
    if (longitude < -180 || longitude > 180) {
        double wrapped = std::fmod(longitude + 180, 360);
        if (wrapped < 0)
            wrapped += 360;
        wrapped -= 180;
        LogQuietly(m_Logger, LogLevel::Warning,
                   QStringLiteral("Longitude %1 lies outside -180 to 180; wrapped to %2")
                       .arg(Number(longitude), Number(wrapped)));
        longitude = wrapped;
    }
    // Every meridian meets at the poles; the North Pole lies in open sea.
    if (latitude == 90)
        return {NauticalZoneId(longitude), true};
    const Data *data = EnsureData();
    if (!data || !data->boundaries)
        return {NauticalZoneId(longitude), false};
    const int zone = data->boundaries->ZoneIndexAt(latitude, longitude);
    if (zone == Internal::ZoneBoundaryData::Sea)
        return {NauticalZoneId(longitude), true};
    const QString &id = data->ids[std::size_t(zone)];
    if (id.isNull())
        return {NauticalZoneId(longitude), false};
    return {id, true};
}

std::optional<QString> TimeZoneLookup::FindTimeZoneId(double latitude,
                                                      double longitude) const noexcept
{
    try {
        Answer answer = AnswerAt(latitude, longitude);
        if (answer.FromData)
            return std::move(answer.Id);
    } catch (...) { }
    return std::nullopt;
}

QString TimeZoneLookup::TimeZoneIdAt(double latitude, double longitude) const noexcept
{
    try {
        return AnswerAt(latitude, longitude).Id;
    } catch (...) {
        return QStringLiteral("UTC");
    }
}

} // namespace Qv::Platform
