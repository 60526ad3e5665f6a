#include "NestedContracts.h"

#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonValueForms.h>
#include <Qv.Platform/JsonWarnings.h>
#include <Qv.SwissEphemeris/DateBounds.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/DateTimeUTCJsonConverter.h>

#include <array>
#include <charconv>
#include <unordered_set>

namespace Orvane::JsonConverters::Internal {

using Orvane::Models::AxisRange;
using Qv::AppServices::SwissEph::ReferenceData::LocationsSerializationContext;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::AspectPairSeries;
using Qv::RecordGenerators::AspectSeriesSet;
using Qv::RecordGenerators::EphemerisBodySeries;
using Qv::RecordGenerators::EphemerisSeriesSet;
using Qv::RecordGenerators::Records::Record;
using Qv::RecordGenerators::Records::RecordList;
using Qv::RecordGenerators::Records::RecordType;
using Qv::RecordGenerators::Records::RecordValues;
using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::JsonConverters::BodyJsonConverter;
using Qv::SwissEphemeris::JsonConverters::DateTimeUTCJsonConverter;

Json::Value ReadKeptValue(Json::JsonPullReader &reader)
{
    const std::size_t start = reader.Offset();
    Json::Value value = reader.ReadValue();
    reader.Charge((reader.Offset() - start) * KeptBytesPerValueTextByte);
    return value;
}

void Warn(const Json::WarningSink &warn, const QString &message)
{
    if (warn)
        warn(message);
}

QString PathText(const Json::JsonPullReader &reader)
{
    return QString::fromStdString(reader.Path());
}

namespace {

// Room a record's texts usually need, so that their buffer grows rarely.
constexpr qsizetype ExpectedRecordValues = 64;
constexpr qsizetype ExpectedRecordChars = 640;

template<typename Enum>
struct MetricName
{
    Enum Value;
    std::string_view Name;
};

constexpr std::array<MetricName<EphemerisMetric>, 5> EphemerisMetricNames{{
    {EphemerisMetric::Longitude, "Longitude"},
    {EphemerisMetric::SignPosition, "SignPosition"},
    {EphemerisMetric::Latitude, "Latitude"},
    {EphemerisMetric::Distance, "Distance"},
    {EphemerisMetric::Speed, "Speed"},
}};

constexpr std::array<MetricName<AspectMetric>, 3> AspectMetricNames{{
    {AspectMetric::CycleAngle, "CycleAngle"},
    {AspectMetric::Phase, "Phase"},
    {AspectMetric::Separation, "Separation"},
}};

void WriteAxisRange(Json::JsonWriter &writer, const AxisRange &range)
{
    writer.BeginObject();
    writer.Member("Min", range.Min);
    writer.Member("Max", range.Max);
    writer.EndObject();
}

AxisRange ReadAxisRange(Json::JsonPullReader &reader)
{
    AxisRange range;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "Min")
            range.Min = reader.ReadDouble();
        else if (name == "Max")
            range.Max = reader.ReadDouble();
        else
            reader.Skip();
    }
    return range;
}

template<typename Enum, std::size_t N>
void WriteRanges(Json::JsonWriter &writer, const std::map<Enum, AxisRange> &ranges,
                 const std::array<MetricName<Enum>, N> &names)
{
    writer.BeginObject();
    for (const auto &[metric, range] : ranges) {
        const auto named
            = std::find_if(names.begin(), names.end(),
                           [metric = metric](const auto &m) { return m.Value == metric; });
        if (named != names.end())
            writer.Name(QString::fromLatin1(named->Name.data(), qsizetype(named->Name.size())));
        else
            writer.Name(QString::number(static_cast<std::int32_t>(metric)));
        WriteAxisRange(writer, range);
    }
    writer.EndObject();
}

template<typename Enum, std::size_t N>
std::map<Enum, AxisRange> ReadRanges(Json::JsonPullReader &reader,
                                     const std::array<MetricName<Enum>, N> &names)
{
    std::map<Enum, AxisRange> ranges;
    if (reader.TryReadNull())
        return ranges;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        std::optional<Enum> metric;
        const auto named = std::find_if(names.begin(), names.end(),
                                        [name](const auto &m) { return m.Name == name; });
        if (named != names.end()) {
            metric = named->Value;
        } else {
            // What the writer writes for a value that names no member.
            std::int32_t number = 0;
            const auto result = std::from_chars(name.data(), name.data() + name.size(), number);
            if (result.ec == std::errc() && result.ptr == name.data() + name.size())
                metric = static_cast<Enum>(number);
        }
        if (!metric)
            throw Qv::Platform::JsonError(
                QStringLiteral("The axis-range key at %1 names no metric.").arg(PathText(reader)));
        ranges[*metric] = ReadAxisRange(reader);
    }
    return ranges;
}

// What the records of one list share while they are read: text buffers that keep their room,
// and the sizes and type name of the record before, which the next one almost always repeats.
// A list can hold millions of records; each allocation saved counts.
struct RecordReadState
{
    QString Text;
    qsizetype ValueCount = ExpectedRecordValues;
    qsizetype ValueChars = ExpectedRecordChars;
    std::optional<QString> TypeName;
};

// The string value decoded into buffer, which keeps its room from one value to the next.
QStringView ReadInto(Json::JsonPullReader &reader, QString &buffer)
{
    if (reader.Peek() != Json::JsonPullReader::Kind::String)
        reader.FailKind("a string");
    const qsizetype count = reader.ReadStringInto([&buffer](qsizetype room) {
        buffer.resize(room);
        return reinterpret_cast<char16_t *>(buffer.data());
    });
    return QStringView(buffer).left(count);
}

// The value texts of one record, straight into their shared buffer; a null text reads empty.
RecordValues ReadRecordValues(Json::JsonPullReader &reader, RecordReadState &state)
{
    if (reader.TryReadNull())
        return {};
    RecordValues::Builder builder(state.ValueCount, state.ValueChars);
    qsizetype count = 0;
    qsizetype chars = 0;
    reader.BeginArray();
    while (reader.NextElement()) {
        reader.Charge(KeptBytesPerRecordValue);
        if (!reader.TryReadNull()) {
            const qsizetype written
                = reader.ReadStringInto([&builder](qsizetype room) { return builder.Grow(room); });
            builder.Commit(written);
            chars += written;
        }
        builder.EndValue();
        ++count;
    }
    state.ValueCount = count;
    state.ValueChars = chars;
    RecordValues values = std::move(builder).Build();
    // The texts were charged two bytes a character as they were read; kept as Latin-1, they
    // take one.
    if (values.KeptAsLatin1())
        reader.Refund(std::size_t(chars));
    return values;
}

// The record type name, shared with the record before when it is the same text.
QString ReadTypeName(Json::JsonPullReader &reader, RecordReadState &state)
{
    if (reader.TryReadNull())
        return QString();
    const QStringView text = ReadInto(reader, state.Text);
    if (!state.TypeName || *state.TypeName != text)
        state.TypeName = text.isEmpty() ? QString(QLatin1String("")) : text.toString();
    return *state.TypeName;
}

std::shared_ptr<const Record> ReadRecord(Json::JsonPullReader &reader, RecordReadState &state)
{
    reader.Charge(KeptBytesPerRecord);
    std::optional<DateTimeUTC> dateTimeUtc;
    DateTime dateTime;
    RecordType recordType{};
    QString recordTypeName;
    RecordValues values;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "DateTimeUtc") {
            const QStringView text
                = reader.TryReadNull() ? QStringView() : ReadInto(reader, state.Text);
            dateTimeUtc
                = DateTimeUTCJsonConverter::Parse(text, [&reader] { return reader.Path(); });
        } else if (name == "DateTime") {
            const QStringView text = ReadInto(reader, state.Text);
            const auto parsed = DateTime::TryParseIsoWithZone(text);
            if (!parsed)
                Json::ThrowInvalidForm(reader.Path(), "date and time", text);
            dateTime = *parsed;
        } else if (name == "RecordType") {
            recordType = ReadEnum<RecordType>(reader);
        } else if (name == "RecordTypeName") {
            recordTypeName = ReadTypeName(reader, state);
        } else if (name == "RecordMetrics") {
            values = ReadRecordValues(reader, state);
        } else {
            reader.Skip();
        }
    }
    // A record without its moment is refused: an empty value would be written as a text no reader
    // takes, and the next opening of the saved file would fail.
    if (!dateTimeUtc)
        throw Qv::Platform::JsonError(
            QStringLiteral("The record at %1 holds no DateTimeUtc.").arg(PathText(reader)));
    return std::make_shared<const Record>(*dateTimeUtc, dateTime, recordType, recordTypeName,
                                          std::move(values));
}

// Julian days a series may hold: finite (the reader refuses anything else) and inside the range
// the program computes in, so that no later conversion meets a value the library cannot take.
bool JulianDaysInRange(const std::vector<double> &julianDays)
{
    const double min = Qv::SwissEphemeris::DateBounds::Min().JulianDayNbr();
    const double max = Qv::SwissEphemeris::DateBounds::Max().JulianDayNbr();
    return std::all_of(julianDays.begin(), julianDays.end(),
                       [min, max](double jd) { return jd >= min && jd <= max; });
}

struct BodySeriesRead
{
    std::int32_t BodyNbr = 0;
    std::optional<std::vector<double>> Longitudes, Latitudes, Distances, Speeds;
};

std::optional<std::vector<double>> ReadNullableDoubles(Json::JsonPullReader &reader)
{
    if (reader.TryReadNull())
        return std::nullopt;
    return ReadDoubles(reader);
}

BodySeriesRead ReadBodySeries(Json::JsonPullReader &reader)
{
    BodySeriesRead series;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "BodyNbr")
            series.BodyNbr = reader.ReadInt32();
        else if (name == "Longitudes")
            series.Longitudes = ReadNullableDoubles(reader);
        else if (name == "Latitudes")
            series.Latitudes = ReadNullableDoubles(reader);
        else if (name == "Distances")
            series.Distances = ReadNullableDoubles(reader);
        else if (name == "Speeds")
            series.Speeds = ReadNullableDoubles(reader);
        else
            reader.Skip();
    }
    return series;
}

struct PairSeriesRead
{
    std::int32_t InnerBodyNbr = 0;
    std::int32_t OuterBodyNbr = 0;
    std::optional<std::vector<double>> CycleAngles;
};

PairSeriesRead ReadPairSeries(Json::JsonPullReader &reader)
{
    PairSeriesRead series;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "InnerBodyNbr")
            series.InnerBodyNbr = reader.ReadInt32();
        else if (name == "OuterBodyNbr")
            series.OuterBodyNbr = reader.ReadInt32();
        else if (name == "CycleAngles")
            series.CycleAngles = ReadNullableDoubles(reader);
        else
            reader.Skip();
    }
    return series;
}

// Reads a series set object; element reads the list member's entries (null entries left out
// with a warning). Gives the parts for the caller to check and build.
template<typename Element, typename ReadElement>
bool ReadSeriesSet(Json::JsonPullReader &reader, std::string_view listName,
                   std::optional<std::vector<double>> &julianDays,
                   std::optional<std::vector<Element>> &elements, ReadElement readElement,
                   const Json::WarningSink &warn)
{
    if (reader.TryReadNull())
        return false;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "JulianDays") {
            julianDays = ReadNullableDoubles(reader);
        } else if (name == listName) {
            if (reader.TryReadNull()) {
                elements.reset();
                continue;
            }
            elements.emplace();
            Json::LeftOutEntries nulls("series", "series");
            reader.BeginArray();
            while (reader.NextElement()) {
                if (reader.TryReadNull()) {
                    nulls.Add([&] {
                        return QStringLiteral("The series at %1 is null and was left out.")
                            .arg(PathText(reader));
                    });
                    continue;
                }
                elements->push_back(readElement(reader));
            }
            nulls.Report(warn);
        } else {
            reader.Skip();
        }
    }
    return true;
}

void DropSeries(const Json::WarningSink &warn, const QString &path, const QString &why)
{
    Warn(warn, QStringLiteral("The series at %1 %2; the study is read as not run.").arg(path, why));
}

// A series set whose arrays disagree with its Julian days, with the set's own account of it.
void DropMisfitSeries(const Json::WarningSink &warn, const QString &path,
                      const Qv::Platform::InvalidDataError &error)
{
    QString why = error.Message();
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    if (!why.isEmpty())
        why[0] = why[0].toLower();
    DropSeries(warn, path, QStringLiteral("does not fit its JulianDays (%1)").arg(why));
}

std::vector<double> Take(std::optional<std::vector<double>> &values)
{
    return values ? std::move(*values) : std::vector<double>();
}

} // namespace

void WriteLocation(Json::JsonWriter &writer, const Location *location)
{
    if (location)
        LocationsSerializationContext::WriteLocation(writer, *location);
    else
        writer.Null();
}

std::shared_ptr<Location> ReadLocation(Json::JsonPullReader &reader)
{
    if (reader.TryReadNull())
        return nullptr;
    const std::string path = reader.Path();
    return LocationsSerializationContext::ReadLocation(ReadKeptValue(reader), path);
}

void WriteBodies(Json::JsonWriter &writer, const std::vector<Body> &bodies)
{
    writer.BeginArray();
    for (const Body &body : bodies)
        writer.Write(BodyJsonConverter::Write(body));
    writer.EndArray();
}

std::vector<Body> ReadBodies(Json::JsonPullReader &reader, const Json::WarningSink &warn)
{
    std::vector<Body> bodies;
    if (reader.TryReadNull())
        return bodies;
    // A body listed twice would be computed and shown twice; a crafted list of millions of
    // copies would take gigabytes.
    std::unordered_set<std::int32_t> listed;
    std::size_t repeated = 0;
    reader.BeginArray();
    const QString listPath = PathText(reader);
    while (reader.NextElement()) {
        const std::string path = reader.Path();
        Body body = BodyJsonConverter::Read(reader.ReadValue(), path);
        if (!listed.insert(body.Nbr()).second) {
            ++repeated;
            continue;
        }
        reader.Charge(KeptBytesPerBody);
        bodies.push_back(std::move(body));
    }
    if (repeated > 0)
        Warn(warn, QStringLiteral("The bodies at %1 list %2 %3 again; only the first entry of "
                                  "each body was kept.")
                       .arg(listPath)
                       .arg(repeated)
                       .arg(repeated == 1 ? QStringLiteral("entry") : QStringLiteral("entries")));
    return bodies;
}

void WriteDoubles(Json::JsonWriter &writer, const std::vector<double> &values)
{
    writer.BeginArray();
    for (const double value : values)
        writer.Double(value);
    writer.EndArray();
}

std::vector<double> ReadDoubles(Json::JsonPullReader &reader)
{
    std::vector<double> values;
    if (reader.TryReadNull())
        return values;
    reader.BeginArray();
    while (reader.NextElement()) {
        reader.Charge(KeptBytesPerDouble);
        values.push_back(reader.ReadDouble());
    }
    return values;
}

void WriteRecords(Json::JsonWriter &writer, const RecordList &records)
{
    writer.BeginArray();
    for (const auto &record : records) {
        if (!record) {
            writer.Null();
            continue;
        }
        writer.BeginObject();
        writer.Name("DateTimeUtc");
        writer.String(record->DateTimeUtc().ToString());
        writer.Name("DateTime");
        writer.String(record->DateTime().ToIsoStringWithZone());
        writer.Name("RecordType");
        WriteEnum(writer, record->RecordType());
        writer.Name("RecordTypeName");
        writer.NullableString(record->RecordTypeName());
        writer.Name("RecordMetrics");
        writer.BeginArray();
        const RecordValues &values = record->RecordMetrics();
        for (qsizetype n = 0; n < values.Count(); ++n)
            values.Visit(n, [&writer](auto text) { writer.String(text); });
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
}

RecordList ReadRecords(Json::JsonPullReader &reader, const Json::WarningSink &warn)
{
    RecordList records;
    if (reader.TryReadNull())
        return records;
    RecordReadState state;
    Json::LeftOutEntries nulls("record", "records");
    reader.BeginArray();
    while (reader.NextElement()) {
        if (reader.TryReadNull()) {
            nulls.Add([&] {
                return QStringLiteral("The record at %1 is null and was left out.")
                    .arg(PathText(reader));
            });
            continue;
        }
        records.push_back(ReadRecord(reader, state));
    }
    nulls.Report(warn);
    return records;
}

void WriteSeries(Json::JsonWriter &writer, const EphemerisSeriesSet *series)
{
    if (!series) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Name("JulianDays");
    WriteDoubles(writer, series->JulianDays());
    writer.Name("BodySeries");
    writer.BeginArray();
    for (const EphemerisBodySeries &body : series->BodySeries()) {
        writer.BeginObject();
        writer.Member("BodyNbr", body.BodyNbr());
        writer.Name("Longitudes");
        WriteDoubles(writer, body.Longitudes());
        writer.Name("Latitudes");
        WriteDoubles(writer, body.Latitudes());
        writer.Name("Distances");
        WriteDoubles(writer, body.Distances());
        writer.Name("Speeds");
        WriteDoubles(writer, body.Speeds());
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

void WriteSeries(Json::JsonWriter &writer, const AspectSeriesSet *series)
{
    if (!series) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Name("JulianDays");
    WriteDoubles(writer, series->JulianDays());
    writer.Name("PairSeries");
    writer.BeginArray();
    for (const AspectPairSeries &pair : series->PairSeries()) {
        writer.BeginObject();
        writer.Member("InnerBodyNbr", pair.InnerBodyNbr());
        writer.Member("OuterBodyNbr", pair.OuterBodyNbr());
        writer.Name("CycleAngles");
        WriteDoubles(writer, pair.CycleAngles());
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

std::shared_ptr<const EphemerisSeriesSet> ReadEphemerisSeries(Json::JsonPullReader &reader,
                                                              const Json::WarningSink &warn)
{
    std::optional<std::vector<double>> julianDays;
    std::optional<std::vector<BodySeriesRead>> bodies;
    if (!ReadSeriesSet(reader, "BodySeries", julianDays, bodies, &ReadBodySeries, warn))
        return nullptr;
    const QString path = PathText(reader);
    if (!julianDays || !bodies) {
        DropSeries(warn, path, QStringLiteral("has no JulianDays or no BodySeries"));
        return nullptr;
    }
    if (!JulianDaysInRange(*julianDays)) {
        DropSeries(warn, path, QStringLiteral("holds a Julian day outside the supported range"));
        return nullptr;
    }
    std::vector<EphemerisBodySeries> series;
    series.reserve(bodies->size());
    for (BodySeriesRead &body : *bodies) {
        if (!body.Longitudes || !body.Latitudes || !body.Distances || !body.Speeds) {
            DropSeries(
                warn, path,
                QStringLiteral("has a body series without values (body %1)").arg(body.BodyNbr));
            return nullptr;
        }
        series.emplace_back(body.BodyNbr, Take(body.Longitudes), Take(body.Latitudes),
                            Take(body.Distances), Take(body.Speeds));
    }
    try {
        return std::make_shared<const EphemerisSeriesSet>(std::move(*julianDays),
                                                          std::move(series));
    } catch (const Qv::Platform::InvalidDataError &error) {
        DropMisfitSeries(warn, path, error);
        return nullptr;
    }
}

std::shared_ptr<const AspectSeriesSet> ReadAspectSeries(Json::JsonPullReader &reader,
                                                        const Json::WarningSink &warn)
{
    std::optional<std::vector<double>> julianDays;
    std::optional<std::vector<PairSeriesRead>> pairs;
    if (!ReadSeriesSet(reader, "PairSeries", julianDays, pairs, &ReadPairSeries, warn))
        return nullptr;
    const QString path = PathText(reader);
    if (!julianDays || !pairs) {
        DropSeries(warn, path, QStringLiteral("has no JulianDays or no PairSeries"));
        return nullptr;
    }
    if (!JulianDaysInRange(*julianDays)) {
        DropSeries(warn, path, QStringLiteral("holds a Julian day outside the supported range"));
        return nullptr;
    }
    std::vector<AspectPairSeries> series;
    series.reserve(pairs->size());
    for (PairSeriesRead &pair : *pairs) {
        if (!pair.CycleAngles) {
            DropSeries(warn, path,
                       QStringLiteral("has a pair series without values (bodies %1 and %2)")
                           .arg(pair.InnerBodyNbr)
                           .arg(pair.OuterBodyNbr));
            return nullptr;
        }
        series.emplace_back(pair.InnerBodyNbr, pair.OuterBodyNbr, Take(pair.CycleAngles));
    }
    try {
        return std::make_shared<const AspectSeriesSet>(std::move(*julianDays), std::move(series));
    } catch (const Qv::Platform::InvalidDataError &error) {
        DropMisfitSeries(warn, path, error);
        return nullptr;
    }
}

void WriteAxisRanges(Json::JsonWriter &writer, const std::map<EphemerisMetric, AxisRange> &ranges)
{
    WriteRanges(writer, ranges, EphemerisMetricNames);
}

void WriteAxisRanges(Json::JsonWriter &writer, const std::map<AspectMetric, AxisRange> &ranges)
{
    WriteRanges(writer, ranges, AspectMetricNames);
}

std::map<EphemerisMetric, AxisRange> ReadEphemerisAxisRanges(Json::JsonPullReader &reader)
{
    return ReadRanges(reader, EphemerisMetricNames);
}

std::map<AspectMetric, AxisRange> ReadAspectAxisRanges(Json::JsonPullReader &reader)
{
    return ReadRanges(reader, AspectMetricNames);
}

} // namespace Orvane::JsonConverters::Internal
