#pragma once

#include <Orvane.Core/AxisRange.h>
#include <Qv.Platform/JsonPullReader.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.RecordGenerators/AspectSeriesSet.h>
#include <Qv.RecordGenerators/EphemerisSeriesSet.h>
#include <Qv.RecordGenerators/Records/Record.h>
#include <Qv.SwissEphemeris/AspectMetric.h>
#include <Qv.SwissEphemeris/Body.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>
#include <Qv.SwissEphemeris/Location.h>

#include <map>
#include <memory>
#include <vector>

// The file forms of the values inside a study and a workspace document. Writers put members in
// the declared order and never leave one out; readers take members in any order, match names
// exactly, skip what they do not know, and fail with JsonError naming the JSON path.
namespace Orvane::JsonConverters::Internal {

namespace Json = Qv::Platform::Json;

// Hands the message to the sink, when there is one.
void Warn(const Json::WarningSink &warn, const QString &message);
// Where the reader stands, for messages.
QString PathText(const Json::JsonPullReader &reader);

// An enumeration written as its integer; any 32-bit value reads unchanged.
template<typename Enum>
void WriteEnum(Json::JsonWriter &writer, Enum value)
{
    writer.Int32(static_cast<std::int32_t>(value));
}

template<typename Enum>
Enum ReadEnum(Json::JsonPullReader &reader)
{
    return static_cast<Enum>(reader.ReadInt32());
}

// A location object or null.
void WriteLocation(Json::JsonWriter &writer, const Qv::SwissEphemeris::Location *location);
std::shared_ptr<Qv::SwissEphemeris::Location> ReadLocation(Json::JsonPullReader &reader);

// Lists read null as empty and are written as arrays.
void WriteBodies(Json::JsonWriter &writer, const std::vector<Qv::SwissEphemeris::Body> &bodies);
std::vector<Qv::SwissEphemeris::Body> ReadBodies(Json::JsonPullReader &reader);
void WriteDoubles(Json::JsonWriter &writer, const std::vector<double> &values);
std::vector<double> ReadDoubles(Json::JsonPullReader &reader);

template<typename Enum>
void WriteEnumList(Json::JsonWriter &writer, const std::vector<Enum> &values)
{
    writer.BeginArray();
    for (const Enum value : values)
        WriteEnum(writer, value);
    writer.EndArray();
}

template<typename Enum>
std::vector<Enum> ReadEnumList(Json::JsonPullReader &reader)
{
    std::vector<Enum> values;
    if (reader.TryReadNull())
        return values;
    reader.BeginArray();
    while (reader.NextElement())
        values.push_back(ReadEnum<Enum>(reader));
    return values;
}

// Records: a null element is left out with a warning.
void WriteRecords(Json::JsonWriter &writer,
                  const Qv::RecordGenerators::Records::RecordList &records);
Qv::RecordGenerators::Records::RecordList ReadRecords(Json::JsonPullReader &reader,
                                                      const Json::WarningSink &warn);

// Series sets: null or a set whose arrays are missing, disagree with "JulianDays" or hold a
// Julian day outside the computed date range reads as no set, with a warning (the study counts
// as not run); a null body or pair series is left out with a warning.
void WriteSeries(Json::JsonWriter &writer, const Qv::RecordGenerators::EphemerisSeriesSet *series);
void WriteSeries(Json::JsonWriter &writer, const Qv::RecordGenerators::AspectSeriesSet *series);
std::shared_ptr<const Qv::RecordGenerators::EphemerisSeriesSet>
ReadEphemerisSeries(Json::JsonPullReader &reader, const Json::WarningSink &warn);
std::shared_ptr<const Qv::RecordGenerators::AspectSeriesSet>
ReadAspectSeries(Json::JsonPullReader &reader, const Json::WarningSink &warn);

// Axis-range maps keyed by the metric's member name (a value that names no member by its
// number); read back from names or decimal numbers. Null reads as empty.
void WriteAxisRanges(
    Json::JsonWriter &writer,
    const std::map<Qv::SwissEphemeris::EphemerisMetric, Orvane::Models::AxisRange> &ranges);
void WriteAxisRanges(
    Json::JsonWriter &writer,
    const std::map<Qv::SwissEphemeris::AspectMetric, Orvane::Models::AxisRange> &ranges);
std::map<Qv::SwissEphemeris::EphemerisMetric, Orvane::Models::AxisRange>
ReadEphemerisAxisRanges(Json::JsonPullReader &reader);
std::map<Qv::SwissEphemeris::AspectMetric, Orvane::Models::AxisRange>
ReadAspectAxisRanges(Json::JsonPullReader &reader);

} // namespace Orvane::JsonConverters::Internal
