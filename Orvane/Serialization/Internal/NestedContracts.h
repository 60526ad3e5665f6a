#pragma once

#include <Orvane.Core/AxisRange.h>
#include <Qv.Library/DataGridLayout.h>
#include <Qv.Platform/HeapBytes.h>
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

// What reading a workspace file may make the program keep beyond what its text read so far
// allows (Json::MaxKeptBytesPerTextByte): room for the studies of a small file, each of which
// costs far more than its text, and for what a value costs before its text is read.
constexpr std::size_t KeptBytesAllowance = std::size_t(32) << 20;

// What the program keeps per value read, counted against that bound; each counts the value with
// its place in its list, room for the list to grow and the moment the list moves to a larger
// block (the old and the new one held at once).
constexpr std::size_t KeptBytesPerDouble = 3 * sizeof(double);
constexpr std::size_t KeptBytesPerEnum = 3 * sizeof(std::int32_t);
constexpr std::size_t KeptBytesPerBody = 3 * sizeof(Qv::SwissEphemeris::Body) + 32;
// A record, its shared block and its place in the list; its texts count themselves.
constexpr std::size_t KeptBytesPerRecord
    = sizeof(Qv::RecordGenerators::Records::Record) + 6 * sizeof(void *) + 64;
// A study: its model with the body table of its origin, and the view model and selection lists
// the program builds over it when it opens the workspace (30 to 50 KB measured); the allowance
// covers hundreds of studies that were never run.
constexpr std::size_t KeptBytesPerStudy = std::size_t(48) << 10;
// A study's grid layout: the layout, its list of columns (an object with a private part of its
// own) and its entry in the map of layouts by study id.
constexpr std::size_t KeptBytesPerStudyLayout
    = Qv::Platform::HeapBytes::SharedObject<Qv::Library::DataGridLayout>()
      + Qv::Platform::HeapBytes::SharedObject<Qv::Library::ColumnLayoutList>()
      + Qv::Platform::HeapBytes::QObjectPrivate + 128;
// The end of one value text of a record; its characters count themselves, one byte each when
// the record's texts are all Latin-1 and two otherwise.
constexpr std::size_t KeptBytesPerRecordValue = sizeof(std::uint32_t);
// A value read as a tree and kept in a form of its own (a location, a grid layout), per byte of
// its text.
constexpr std::size_t KeptBytesPerValueTextByte = 4;

// Reads a small value whole, as a tree, and counts what is kept of it.
Json::Value ReadKeptValue(Json::JsonPullReader &reader);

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
// A body listed again (by number) after its first entry is left out, with one warning per list.
std::vector<Qv::SwissEphemeris::Body> ReadBodies(Json::JsonPullReader &reader,
                                                 const Json::WarningSink &warn);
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
    while (reader.NextElement()) {
        reader.Charge(KeptBytesPerEnum);
        values.push_back(ReadEnum<Enum>(reader));
    }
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
