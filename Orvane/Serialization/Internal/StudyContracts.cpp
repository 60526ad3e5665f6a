#include "StudyContracts.h"

#include "NestedContracts.h"

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonValueForms.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

namespace Orvane::JsonConverters::Internal {

namespace Json = Qv::Platform::Json;
using Orvane::Models::AspectEphemeridesStudy;
using Orvane::Models::AxisRange;
using Orvane::Models::GraphicAspectEphemeridesStudy;
using Orvane::Models::GraphicEphemeridesStudy;
using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;
using Qv::RecordGenerators::AspectSeriesSet;
using Qv::RecordGenerators::EphemerisSeriesSet;
using Qv::RecordGenerators::Records::RecordList;
using Qv::RecordGenerators::Studies::EphemeridesStudy;
using Qv::RecordGenerators::Studies::GeneratorStudy;
using Qv::RecordGenerators::Studies::RecordGeneratorStudy;
using namespace Qv::SwissEphemeris;

namespace {

bool IsAspect(StudyKindId kind)
{
    return kind == StudyKindId::AspectEphemerides || kind == StudyKindId::GraphicAspectEphemerides;
}

void WriteEphemerisMembers(Json::JsonWriter &writer, const EphemeridesStudy &study)
{
    writer.Name("Bodies");
    WriteBodies(writer, study.Bodies());
    writer.Name("Metrics");
    WriteEnumList(writer, study.Metrics());
}

void WriteAspectMembers(Json::JsonWriter &writer, const AspectEphemeridesStudy &study)
{
    writer.Name("InnerBodies");
    WriteBodies(writer, study.InnerBodies());
    writer.Name("OuterBodies");
    WriteBodies(writer, study.OuterBodies());
    writer.Name("Aspects");
    WriteDoubles(writer, study.Aspects());
    writer.Name("BodyMetrics");
    WriteEnumList(writer, study.BodyMetrics());
    writer.Name("AspectMetrics");
    WriteEnumList(writer, study.AspectMetrics());
}

// StartTime ... Name: the members every kind shares, declared by its bases.
void WriteSharedMembers(Json::JsonWriter &writer, const RecordGeneratorStudy &study)
{
    writer.Name("StartTime");
    writer.String(Json::FormatTimeSpan(study.StartTime()));
    writer.Member("Interval", study.Interval());
    writer.Name("TimeUnit");
    WriteEnum(writer, study.TimeUnit());
    writer.Name("Location");
    WriteLocation(writer, study.Location().get());
    writer.Name("ZodiacSystem");
    WriteEnum(writer, study.ZodiacSystem());
    writer.Name("CoordinateOrigin");
    WriteEnum(writer, study.CoordinateOrigin());
    writer.Name("ReferencePlane");
    WriteEnum(writer, study.ReferencePlane());
    writer.Name("StartDateTime");
    writer.String(study.StartDateTime().ToIsoStringWithZone());
    writer.Name("EndDateTime");
    writer.String(study.EndDateTime().ToIsoStringWithZone());
    writer.Name("Records");
    WriteRecords(writer, study.Records());
    writer.Name("Id");
    writer.String(Json::FormatGuid(study.Id()));
    writer.Name("Name");
    writer.NullableString(study.Name());
}

// What a study object held: the constructor's values, then the members set after construction
// (absent when the file did not hold them).
struct HeldStudy
{
    QString Name;
    std::shared_ptr<Location> Place;
    std::int32_t Zodiac = 0;
    std::int32_t Origin = 0;
    std::int32_t Plane = 0;
    DateTime Start;
    DateTime End;

    std::optional<TimeSpan> StartTime;
    std::optional<std::int32_t> Interval;
    std::optional<std::int32_t> Unit;
    std::optional<QUuid> Id;
    std::optional<RecordList> Records;
    std::optional<std::vector<Body>> Bodies;
    std::optional<std::vector<Body>> InnerBodies;
    std::optional<std::vector<Body>> OuterBodies;
    std::optional<std::vector<double>> Aspects;
    std::optional<std::vector<EphemerisMetric>> Metrics;
    std::optional<std::vector<EphemerisMetric>> BodyMetrics;
    std::optional<std::vector<AspectMetric>> AspectMetrics;
    std::shared_ptr<const EphemerisSeriesSet> EphemerisSeries;
    std::shared_ptr<const AspectSeriesSet> AspectSeries;
    std::optional<std::map<EphemerisMetric, AxisRange>> EphemerisRanges;
    std::optional<std::map<AspectMetric, AxisRange>> AspectRanges;
};

// Reads one member into held; false when the kind has no member of that name.
bool ReadMember(Json::JsonPullReader &reader, std::string_view name, StudyKindId kind,
                HeldStudy &held, const Json::WarningSink &warn)
{
    if (name == "StartTime")
        held.StartTime = reader.ReadTimeSpan();
    else if (name == "Interval")
        held.Interval = reader.ReadInt32();
    else if (name == "TimeUnit")
        held.Unit = reader.ReadInt32();
    else if (name == "Location")
        held.Place = ReadLocation(reader);
    else if (name == "ZodiacSystem")
        held.Zodiac = reader.ReadInt32();
    else if (name == "CoordinateOrigin")
        held.Origin = reader.ReadInt32();
    else if (name == "ReferencePlane")
        held.Plane = reader.ReadInt32();
    else if (name == "StartDateTime")
        held.Start = reader.ReadDateTime();
    else if (name == "EndDateTime")
        held.End = reader.ReadDateTime();
    else if (name == "Records")
        held.Records = ReadRecords(reader, warn);
    else if (name == "Id")
        held.Id = reader.ReadGuid();
    else if (name == "Name")
        held.Name = reader.ReadNullableString().value_or(QString());
    else if (!IsAspect(kind) && name == "Bodies")
        held.Bodies = ReadBodies(reader, warn);
    else if (!IsAspect(kind) && name == "Metrics")
        held.Metrics = ReadEnumList<EphemerisMetric>(reader);
    else if (IsAspect(kind) && name == "InnerBodies")
        held.InnerBodies = ReadBodies(reader, warn);
    else if (IsAspect(kind) && name == "OuterBodies")
        held.OuterBodies = ReadBodies(reader, warn);
    else if (IsAspect(kind) && name == "Aspects")
        held.Aspects = ReadDoubles(reader);
    else if (IsAspect(kind) && name == "BodyMetrics")
        held.BodyMetrics = ReadEnumList<EphemerisMetric>(reader);
    else if (IsAspect(kind) && name == "AspectMetrics")
        held.AspectMetrics = ReadEnumList<AspectMetric>(reader);
    else if (kind == StudyKindId::GraphicEphemerides && name == "Series")
        held.EphemerisSeries = ReadEphemerisSeries(reader, warn);
    else if (kind == StudyKindId::GraphicAspectEphemerides && name == "Series")
        held.AspectSeries = ReadAspectSeries(reader, warn);
    else if (kind == StudyKindId::GraphicEphemerides && name == "AxisRangeOverrides")
        held.EphemerisRanges = ReadEphemerisAxisRanges(reader);
    else if (kind == StudyKindId::GraphicAspectEphemerides && name == "AxisRangeOverrides")
        held.AspectRanges = ReadAspectAxisRanges(reader);
    else
        return false;
    return true;
}

std::shared_ptr<GeneratorStudy> Construct(StudyKindId kind, const HeldStudy &held)
{
    const auto zodiac = static_cast<ZodiacSystem>(held.Zodiac);
    const auto origin = static_cast<CoordinateOrigin>(held.Origin);
    const auto plane = static_cast<ReferencePlane>(held.Plane);
    switch (kind) {
    case StudyKindId::Ephemerides:
        return std::make_shared<EphemeridesStudy>(held.Name, held.Place, zodiac, origin, plane,
                                                  held.Start, held.End);
    case StudyKindId::AspectEphemerides:
        return std::make_shared<AspectEphemeridesStudy>(held.Name, held.Place, zodiac, origin,
                                                        plane, held.Start, held.End);
    case StudyKindId::GraphicEphemerides:
        return std::make_shared<GraphicEphemeridesStudy>(held.Name, held.Place, zodiac, origin,
                                                         plane, held.Start, held.End);
    case StudyKindId::GraphicAspectEphemerides:
        return std::make_shared<GraphicAspectEphemeridesStudy>(held.Name, held.Place, zodiac,
                                                               origin, plane, held.Start, held.End);
    }
    throw Qv::Platform::ArgumentOutOfRangeError(QStringLiteral("Unknown study kind."),
                                                QStringLiteral("kind"));
}

void ApplyHeld(GeneratorStudy &study, StudyKindId kind, HeldStudy &held)
{
    auto &stepped = static_cast<RecordGeneratorStudy &>(study);
    if (held.StartTime)
        stepped.SetStartTime(*held.StartTime);
    if (held.Interval)
        stepped.SetInterval(*held.Interval);
    if (held.Unit)
        stepped.SetTimeUnit(static_cast<TimeUnit>(*held.Unit));
    if (held.Id)
        study.SetId(*held.Id);
    if (held.Records)
        study.SetRecords(std::move(*held.Records));
    if (IsAspect(kind)) {
        auto &aspect = static_cast<AspectEphemeridesStudy &>(study);
        if (held.InnerBodies)
            aspect.SetInnerBodies(std::move(*held.InnerBodies));
        if (held.OuterBodies)
            aspect.SetOuterBodies(std::move(*held.OuterBodies));
        if (held.Aspects)
            aspect.SetAspects(std::move(*held.Aspects));
        if (held.BodyMetrics)
            aspect.SetBodyMetrics(std::move(*held.BodyMetrics));
        if (held.AspectMetrics)
            aspect.SetAspectMetrics(std::move(*held.AspectMetrics));
    } else {
        auto &ephemeris = static_cast<EphemeridesStudy &>(study);
        if (held.Bodies)
            ephemeris.SetBodies(std::move(*held.Bodies));
        if (held.Metrics)
            ephemeris.SetMetrics(std::move(*held.Metrics));
    }
    if (kind == StudyKindId::GraphicEphemerides) {
        auto &graphic = static_cast<GraphicEphemeridesStudy &>(study);
        graphic.SetSeries(std::move(held.EphemerisSeries));
        if (held.EphemerisRanges)
            graphic.SetAxisRangeOverrides(std::move(*held.EphemerisRanges));
    } else if (kind == StudyKindId::GraphicAspectEphemerides) {
        auto &graphic = static_cast<GraphicAspectEphemeridesStudy &>(study);
        graphic.SetSeries(std::move(held.AspectSeries));
        if (held.AspectRanges)
            graphic.SetAxisRangeOverrides(std::move(*held.AspectRanges));
    }
}

} // namespace

void FailRepeatedType(const Json::JsonPullReader &reader)
{
    throw Qv::Platform::JsonError(
        QStringLiteral("The \"$type\" member at %1 repeats the object's type.")
            .arg(QString::fromStdString(reader.Path())));
}

void WriteStudyMembers(Json::JsonWriter &writer, const GeneratorStudy &study, StudyKindId kind)
{
    if (kind == StudyKindId::GraphicEphemerides) {
        const auto &graphic = static_cast<const GraphicEphemeridesStudy &>(study);
        writer.Name("Series");
        WriteSeries(writer, graphic.Series().get());
        writer.Name("AxisRangeOverrides");
        WriteAxisRanges(writer, graphic.AxisRangeOverrides());
    } else if (kind == StudyKindId::GraphicAspectEphemerides) {
        const auto &graphic = static_cast<const GraphicAspectEphemeridesStudy &>(study);
        writer.Name("Series");
        WriteSeries(writer, graphic.Series().get());
        writer.Name("AxisRangeOverrides");
        WriteAxisRanges(writer, graphic.AxisRangeOverrides());
    }
    if (IsAspect(kind))
        WriteAspectMembers(writer, static_cast<const AspectEphemeridesStudy &>(study));
    else
        WriteEphemerisMembers(writer, static_cast<const EphemeridesStudy &>(study));
    WriteSharedMembers(writer, static_cast<const RecordGeneratorStudy &>(study));
}

std::shared_ptr<GeneratorStudy> SnapshotStudy(const GeneratorStudy &study, StudyKindId kind)
{
    const auto &stepped = static_cast<const RecordGeneratorStudy &>(study);
    HeldStudy held;
    held.Name = study.Name();
    if (study.Location())
        held.Place = std::make_shared<Location>(*study.Location());
    held.Zodiac = static_cast<std::int32_t>(study.ZodiacSystem());
    held.Origin = static_cast<std::int32_t>(study.CoordinateOrigin());
    held.Plane = static_cast<std::int32_t>(study.ReferencePlane());
    held.Start = study.StartDateTime();
    held.End = study.EndDateTime();
    held.StartTime = stepped.StartTime();
    held.Interval = stepped.Interval();
    held.Unit = static_cast<std::int32_t>(stepped.TimeUnit());
    held.Id = study.Id();
    held.Records = study.Records();
    if (IsAspect(kind)) {
        const auto &aspect = static_cast<const AspectEphemeridesStudy &>(study);
        held.InnerBodies = aspect.InnerBodies();
        held.OuterBodies = aspect.OuterBodies();
        held.Aspects = aspect.Aspects();
        held.BodyMetrics = aspect.BodyMetrics();
        held.AspectMetrics = aspect.AspectMetrics();
    } else {
        const auto &ephemeris = static_cast<const EphemeridesStudy &>(study);
        held.Bodies = ephemeris.Bodies();
        held.Metrics = ephemeris.Metrics();
    }
    if (kind == StudyKindId::GraphicEphemerides) {
        const auto &graphic = static_cast<const GraphicEphemeridesStudy &>(study);
        held.EphemerisSeries = graphic.Series();
        held.EphemerisRanges = graphic.AxisRangeOverrides();
    } else if (kind == StudyKindId::GraphicAspectEphemerides) {
        const auto &graphic = static_cast<const GraphicAspectEphemeridesStudy &>(study);
        held.AspectSeries = graphic.Series();
        held.AspectRanges = graphic.AxisRangeOverrides();
    }
    auto copy = Construct(kind, held);
    ApplyHeld(*copy, kind, held);
    return copy;
}

std::shared_ptr<GeneratorStudy> ReadStudyMembers(Json::JsonPullReader &reader, StudyKindId kind,
                                                 bool discriminated, const Json::WarningSink &warn)
{
    reader.Charge(KeptBytesPerStudy);
    HeldStudy held;
    std::string_view name;
    while (reader.NextMember(name)) {
        if (discriminated && name == "$type")
            FailRepeatedType(reader);
        if (!ReadMember(reader, name, kind, held, warn))
            reader.Skip();
    }
    auto study = Construct(kind, held);
    ApplyHeld(*study, kind, held);
    study->OnDeserialized();
    return study;
}

} // namespace Orvane::JsonConverters::Internal
