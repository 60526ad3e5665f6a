#include "ChartIpcJsonSerializerContext.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/JsonConverters/AmbiguousTimeResolutionJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/DateTimeUTCJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/WallClockDateTimeJsonConverter.h>

#include <cmath>
#include <type_traits>

namespace Qv::ChartIpc {

using ChartContracts::AngleList;
using ChartContracts::BodyList;
using ChartContracts::MundaneChartParams;
using ChartContracts::ParallelAspectDisplay;
using ChartContracts::TransitChartParams;
using Platform::Json::JsonWriter;
using SwissEphemeris::AmbiguousTimeResolution;
using SwissEphemeris::DateTimeUTC;
using SwissEphemeris::Location;
using SwissEphemeris::NatalRecord;
using namespace SwissEphemeris::JsonConverters;

namespace {

void Number(JsonWriter &writer, const char *name, double value)
{
    if (!std::isfinite(value))
        throw Platform::ArgumentError(
            QStringLiteral("The chart request's %1 is %2, which JSON cannot carry.")
                .arg(QLatin1String(name), QString::number(value)),
            QLatin1String(name));
    writer.Double(value);
}

template<typename E>
void Enumeration(JsonWriter &writer, E value)
{
    writer.Int32(static_cast<std::underlying_type_t<E>>(value));
}

// Text form A: the clock text with the designator of the value's kind.
void LocalDateTime(JsonWriter &writer, const Platform::DateTime &value)
{
    writer.String(value.ToIsoStringWithZone());
}

void UniversalTime(JsonWriter &writer, const std::optional<DateTimeUTC> &value)
{
    if (value)
        writer.Write(DateTimeUTCJsonConverter::Write(*value));
    else
        writer.Null();
}

template<typename T>
void Object(JsonWriter &writer, const std::shared_ptr<const T> &value)
{
    if (value)
        ChartIpcJsonSerializerContext::Write(writer, *value);
    else
        writer.Null();
}

void Bodies(JsonWriter &writer, const BodyList &value)
{
    if (!value) {
        writer.Null();
        return;
    }
    writer.BeginArray();
    for (const auto &body : *value)
        writer.Write(BodyJsonConverter::Write(body));
    writer.EndArray();
}

void Angles(JsonWriter &writer, const char *name, const AngleList &value)
{
    if (!value) {
        writer.Null();
        return;
    }
    writer.BeginArray();
    for (double angle : *value)
        Number(writer, name, angle);
    writer.EndArray();
}

void ParallelChoice(JsonWriter &writer, const std::optional<ParallelAspectDisplay> &value)
{
    if (value)
        Enumeration(writer, *value);
    else
        writer.Null();
}

// The six members that mundane and transit parameters share.
// The members that mundane and transit parameters share.
void ChartMoment(JsonWriter &writer, const ChartContracts::Internal::ChartMoment &value)
{
    writer.Name("LocalDateTime");
    LocalDateTime(writer, value.LocalDateTime());
    writer.Name("DateTimeUtc");
    UniversalTime(writer, value.DateTimeUtc());
    writer.Name("Location");
    Object(writer, value.Location());
    writer.Name("ZodiacSystem");
    Enumeration(writer, value.ZodiacSystem());
    writer.Name("CoordinateOrigin");
    Enumeration(writer, value.CoordinateOrigin());
    writer.Name("ReferencePlane");
    Enumeration(writer, value.ReferencePlane());
}

// The members of a request; only a transit request has natal bodies.
template<typename Request>
void RequestObject(JsonWriter &writer, const Request &value)
{
    writer.BeginObject();
    writer.Name("Params");
    ChartIpcJsonSerializerContext::Write(writer, value.Params());
    writer.Name("Bodies");
    Bodies(writer, value.Bodies());
    if constexpr (std::is_same_v<Request, OpenTransitChartRequest>) {
        writer.Name("NatalBodies");
        Bodies(writer, value.NatalBodies());
    }
    writer.Name("AspectAngles");
    Angles(writer, "AspectAngles", value.AspectAngles());
    writer.Name("ParallelAspectDisplay");
    ParallelChoice(writer, value.ParallelAspectDisplay());
    writer.EndObject();
}

// Latitude, longitude and height, which a location and a natal record share.
void WriteCoordinates(JsonWriter &writer, const SwissEphemeris::ILocation &value)
{
    writer.Name("Latitude");
    Number(writer, "Latitude", value.Latitude());
    writer.Name("Longitude");
    Number(writer, "Longitude", value.Longitude());
    writer.Name("Height");
    Number(writer, "Height", value.Height());
}

} // namespace

Platform::Json::WriterOptions ChartIpcJsonSerializerContext::WriterOptions()
{
    Platform::Json::WriterOptions options;
    options.Indented = false;
    return options;
}

void ChartIpcJsonSerializerContext::Write(JsonWriter &writer, const ChartRequestEnvelope &value)
{
    writer.BeginObject();
    writer.Name("SchemaVersion");
    writer.Int32(value.SchemaVersion());
    writer.Name("RequestType");
    writer.NullableString(value.RequestType());
    writer.Name("Transit");
    Object(writer, value.Transit());
    writer.Name("Mundane");
    Object(writer, value.Mundane());
    writer.EndObject();
}

void ChartIpcJsonSerializerContext::Write(JsonWriter &writer, const OpenMundaneChartRequest &value)
{
    RequestObject(writer, value);
}

void ChartIpcJsonSerializerContext::Write(JsonWriter &writer, const OpenTransitChartRequest &value)
{
    RequestObject(writer, value);
}

void ChartIpcJsonSerializerContext::Write(JsonWriter &writer, const MundaneChartParams &value)
{
    writer.BeginObject();
    ChartMoment(writer, value);
    writer.EndObject();
}

void ChartIpcJsonSerializerContext::Write(JsonWriter &writer, const TransitChartParams &value)
{
    writer.BeginObject();
    ChartMoment(writer, value);
    writer.Name("NatalRecord");
    Object(writer, value.NatalRecord());
    writer.Name("NatalDateTime");
    writer.Write(WallClockDateTimeJsonConverter::Write(value.NatalDateTime()));
    writer.EndObject();
}

void ChartIpcJsonSerializerContext::Write(JsonWriter &writer, const Location &value)
{
    writer.BeginObject();
    writer.Name("Name");
    writer.NullableString(value.Name());
    writer.Name("TimeZoneId");
    writer.NullableString(value.TimeZoneId());
    WriteCoordinates(writer, value);
    writer.EndObject();
}

void ChartIpcJsonSerializerContext::Write(JsonWriter &writer, const NatalRecord &value)
{
    writer.BeginObject();
    writer.Name("Name");
    writer.NullableString(value.Name());
    writer.Name("NatalDateTime");
    writer.Write(WallClockDateTimeJsonConverter::Write(value.NatalDateTime()));
    writer.Name("TimeZoneId");
    writer.NullableString(value.TimeZoneId());
    writer.Name("LocationName");
    writer.NullableString(value.LocationName());
    WriteCoordinates(writer, value);
    if (value.AmbiguousTimeResolution() != AmbiguousTimeResolution::Default) {
        writer.Name("AmbiguousTimeResolution");
        writer.Write(AmbiguousTimeResolutionJsonConverter::Write(value.AmbiguousTimeResolution()));
    }
    writer.EndObject();
}

} // namespace Qv::ChartIpc
