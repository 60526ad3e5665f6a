#include "ChartRequestReader.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/JsonConverters/AmbiguousTimeResolutionJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/DateTimeUTCJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/WallClockDateTimeJsonConverter.h>

#include <string_view>
#include <type_traits>

namespace Qv::ChartIpc {

namespace Json = Platform::Json;
using ChartContracts::AngleList;
using ChartContracts::BodyList;
using ChartContracts::MundaneChartParams;
using ChartContracts::ParallelAspectDisplay;
using ChartContracts::TransitChartParams;
using Platform::DateTime;
using SwissEphemeris::AmbiguousTimeResolution;
using SwissEphemeris::Body;
using SwissEphemeris::DateTimeUTC;
using SwissEphemeris::Location;
using SwissEphemeris::NatalRecord;
using namespace SwissEphemeris::JsonConverters;

namespace {

[[noreturn]] void Fail(std::string_view path, const QString &what)
{
    throw Platform::JsonError(
        QStringLiteral("The chart request at %1 %2.")
            .arg(QString::fromUtf8(path.data(), qsizetype(path.size())), what));
}

// Calls visit(name, value, path) for every member of the object at path, in document order.
template<typename Visit>
void Members(const Json::Value &value, std::string_view path, Visit visit)
{
    Json::RequireObject(value, path);
    for (auto it = value.begin(); it != value.end(); ++it)
        visit(std::string_view(it.key()), it.value(), Json::Member(path, it.key()));
}

template<typename E>
E Enumeration(const Json::Value &value, const std::string &path)
{
    return static_cast<E>(Json::ReadInt32(value, path));
}

// A DateTime without a member converter: the designator decides its kind.
DateTime LocalDateTime(const Json::Value &value, const std::string &path)
{
    const QString text = Json::ReadString(value, path);
    if (const auto parsed = DateTime::TryParseIsoWithZone(text))
        return *parsed;
    Fail(path, QStringLiteral("is not a date and time"));
}

QString Text(const Json::Value &value, const std::string &path)
{
    return Json::ReadNullableString(value, path).value_or(QString());
}

BodyList Bodies(const Json::Value &value, const std::string &path)
{
    if (value.is_null())
        return nullptr;
    Json::RequireArray(value, path);
    auto bodies = std::make_shared<std::vector<Body>>();
    for (std::size_t i = 0; i < value.size(); ++i)
        bodies->push_back(BodyJsonConverter::Read(value[i], Json::Index(path, i)));
    return bodies;
}

AngleList Angles(const Json::Value &value, const std::string &path)
{
    if (value.is_null())
        return nullptr;
    Json::RequireArray(value, path);
    auto angles = std::make_shared<std::vector<double>>();
    for (std::size_t i = 0; i < value.size(); ++i)
        angles->push_back(Json::ReadDouble(value[i], Json::Index(path, i)));
    return angles;
}

std::optional<ParallelAspectDisplay> ParallelChoice(const Json::Value &value,
                                                    const std::string &path)
{
    if (value.is_null())
        return std::nullopt;
    return Enumeration<ParallelAspectDisplay>(value, path);
}

// Latitude, longitude and height, which a location and a natal record share; false for any
// other member.
struct Coordinates
{
    double Latitude = 0;
    double Longitude = 0;
    double Height = 0;

    bool Take(std::string_view key, const Json::Value &v, const std::string &p)
    {
        if (key == "Latitude")
            Latitude = Json::ReadDouble(v, p);
        else if (key == "Longitude")
            Longitude = Json::ReadDouble(v, p);
        else if (key == "Height")
            Height = Json::ReadDouble(v, p);
        else
            return false;
        return true;
    }
};

std::shared_ptr<const Location> ReadLocation(const Json::Value &value, std::string_view path)
{
    if (value.is_null())
        return nullptr;
    QString name;
    QString timeZoneId;
    Coordinates place;
    Members(value, path, [&](std::string_view key, const Json::Value &v, const std::string &p) {
        if (place.Take(key, v, p))
            return;
        if (key == "Name")
            name = Text(v, p);
        else if (key == "TimeZoneId")
            timeZoneId = Text(v, p);
    });
    return std::make_shared<const Location>(name, timeZoneId, place.Latitude, place.Longitude,
                                            place.Height);
}

std::shared_ptr<const NatalRecord> ReadNatalRecord(const Json::Value &value, std::string_view path)
{
    if (value.is_null())
        return nullptr;
    QString name;
    DateTime natalDateTime;
    QString timeZoneId;
    QString locationName;
    Coordinates place;
    auto resolution = AmbiguousTimeResolution::Default;
    Members(value, path, [&](std::string_view key, const Json::Value &v, const std::string &p) {
        if (place.Take(key, v, p))
            return;
        if (key == "Name")
            name = Text(v, p);
        else if (key == "NatalDateTime")
            natalDateTime = WallClockDateTimeJsonConverter::Read(v);
        else if (key == "TimeZoneId")
            timeZoneId = Text(v, p);
        else if (key == "LocationName")
            locationName = Text(v, p);
        else if (key == "AmbiguousTimeResolution")
            resolution = AmbiguousTimeResolutionJsonConverter::Read(v, p);
    });
    return std::make_shared<const NatalRecord>(name, natalDateTime, timeZoneId, locationName,
                                               place.Latitude, place.Longitude, place.Height,
                                               resolution);
}

// The members that mundane and transit parameters share; false for any other name.
struct MomentMembers
{
    DateTime Local;
    std::optional<DateTimeUTC> Universal;
    std::shared_ptr<const Location> Place;
    SwissEphemeris::ZodiacSystem Zodiac{};
    SwissEphemeris::CoordinateOrigin Origin{};
    SwissEphemeris::ReferencePlane Plane{};

    bool Take(std::string_view key, const Json::Value &v, const std::string &p)
    {
        if (key == "LocalDateTime")
            Local = LocalDateTime(v, p);
        else if (key == "DateTimeUtc")
            Universal
                = v.is_null() ? std::nullopt : std::optional(DateTimeUTCJsonConverter::Read(v, p));
        else if (key == "Location")
            Place = ReadLocation(v, p);
        else if (key == "ZodiacSystem")
            Zodiac = Enumeration<SwissEphemeris::ZodiacSystem>(v, p);
        else if (key == "CoordinateOrigin")
            Origin = Enumeration<SwissEphemeris::CoordinateOrigin>(v, p);
        else if (key == "ReferencePlane")
            Plane = Enumeration<SwissEphemeris::ReferencePlane>(v, p);
        else
            return false;
        return true;
    }
};

MundaneChartParams ReadMundaneParams(const Json::Value &value, std::string_view path)
{
    MomentMembers moment;
    Members(value, path, [&](std::string_view key, const Json::Value &v, const std::string &p) {
        moment.Take(key, v, p);
    });
    return MundaneChartParams(moment.Local, moment.Place, moment.Zodiac, moment.Origin,
                              moment.Plane, moment.Universal);
}

TransitChartParams ReadTransitParams(const Json::Value &value, std::string_view path)
{
    MomentMembers moment;
    std::shared_ptr<const NatalRecord> natalRecord;
    DateTime natalDateTime;
    Members(value, path, [&](std::string_view key, const Json::Value &v, const std::string &p) {
        if (moment.Take(key, v, p))
            return;
        if (key == "NatalRecord")
            natalRecord = ReadNatalRecord(v, p);
        else if (key == "NatalDateTime")
            natalDateTime = WallClockDateTimeJsonConverter::Read(v);
    });
    return TransitChartParams(moment.Local, moment.Place, moment.Zodiac, moment.Origin,
                              moment.Plane, natalRecord, natalDateTime, moment.Universal);
}

// A request object; only a transit request has natal bodies.
template<typename Request, typename ReadParams>
std::shared_ptr<const Request> ReadRequest(const Json::Value &value, std::string_view path,
                                           ReadParams readParams)
{
    constexpr bool transit = std::is_same_v<Request, OpenTransitChartRequest>;
    if (value.is_null())
        return nullptr;
    std::optional<decltype(readParams(value, path))> params;
    BodyList bodies;
    BodyList natalBodies;
    AngleList angles;
    std::optional<ParallelAspectDisplay> parallel;
    Members(value, path, [&](std::string_view key, const Json::Value &v, const std::string &p) {
        if (key == "Params")
            params = readParams(v, p);
        else if (key == "Bodies")
            bodies = Bodies(v, p);
        else if (transit && key == "NatalBodies")
            natalBodies = Bodies(v, p);
        else if (key == "AspectAngles")
            angles = Angles(v, p);
        else if (key == "ParallelAspectDisplay")
            parallel = ParallelChoice(v, p);
    });
    if (!params)
        Fail(path, QStringLiteral("has no Params"));
    if constexpr (transit)
        return std::make_shared<const Request>(*params, bodies, natalBodies, angles, parallel);
    else
        return std::make_shared<const Request>(*params, bodies, angles, parallel);
}

} // namespace

ChartRequestEnvelope ChartRequestReader::Read(QByteArrayView utf8)
{
    if (std::size_t(utf8.size()) > MaxInputBytes)
        throw Platform::JsonError(QStringLiteral("A chart request may not exceed %1 bytes.")
                                      .arg(qulonglong(MaxInputBytes)));
    const Json::Value root = Json::Parse(std::string_view(utf8.data(), std::size_t(utf8.size())));
    const ChartRequestEnvelope defaults;
    std::int32_t schemaVersion = defaults.SchemaVersion();
    QString requestType = defaults.RequestType();
    std::shared_ptr<const OpenTransitChartRequest> transit;
    std::shared_ptr<const OpenMundaneChartRequest> mundane;
    Members(root, "$", [&](std::string_view key, const Json::Value &v, const std::string &p) {
        if (key == "SchemaVersion")
            schemaVersion = Json::ReadInt32(v, p);
        else if (key == "RequestType")
            requestType = Text(v, p);
        else if (key == "Transit")
            transit = ReadRequest<OpenTransitChartRequest>(v, p, ReadTransitParams);
        else if (key == "Mundane")
            mundane = ReadRequest<OpenMundaneChartRequest>(v, p, ReadMundaneParams);
    });
    return ChartRequestEnvelope(schemaVersion, requestType, transit, mundane);
}

} // namespace Qv::ChartIpc
