#include "DocumentContracts.h"

#include "NestedContracts.h"

#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonValueForms.h>
#include <Qv.Platform/JsonWarnings.h>

namespace Orvane::JsonConverters::Internal {

namespace Json = Qv::Platform::Json;
using Orvane::Models::DefaultSettingsModel;
using Orvane::Models::WorkspaceDocument;
using Qv::AppServices::SwissEph::ReferenceData::LocationsSerializationContext;
using Qv::AppShell::Models::StudyLayoutMap;
using Qv::AppShell::Models::Workspace;
using Qv::Library::DataGridLayout;
using Qv::Platform::DateTime;
using Qv::Platform::JsonError;
using Qv::Platform::TimeSpan;
using namespace Qv::SwissEphemeris;

namespace {

void WriteWorkspace(Json::JsonWriter &writer, const Workspace *workspace)
{
    if (!workspace) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Name("Name");
    writer.NullableString(workspace->Name());
    writer.EndObject();
}

// The workspace record object; null reads as nullptr.
std::shared_ptr<Workspace> ReadWorkspaceRecord(Json::JsonPullReader &reader)
{
    if (reader.TryReadNull())
        return nullptr;
    auto workspace = std::make_shared<Workspace>();
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "Name")
            workspace->SetName(reader.ReadNullableString().value_or(QString()));
        else
            reader.Skip();
    }
    return workspace;
}

// A null record reads as a workspace with the empty name, as a new document has: a file cannot
// be saved again without one.
std::shared_ptr<Workspace> ReadDocumentWorkspace(Json::JsonPullReader &reader,
                                                 const Json::WarningSink &warn)
{
    if (auto workspace = ReadWorkspaceRecord(reader))
        return workspace;
    Warn(warn, QStringLiteral("The workspace at %1 is null; it was read as a workspace without "
                              "name.")
                   .arg(PathText(reader)));
    return std::make_shared<Workspace>(QString(QLatin1String("")));
}

std::optional<StudyLayoutMap> ReadStudyLayouts(Json::JsonPullReader &reader,
                                               const Json::WarningSink &warn)
{
    if (reader.TryReadNull())
        return std::nullopt;
    StudyLayoutMap layouts;
    Json::LeftOutEntries nulls("study layout", "study layouts");
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        const QString key = QString::fromUtf8(name.data(), qsizetype(name.size()));
        const auto id = Json::TryParseGuid(key);
        if (!id)
            throw JsonError(QStringLiteral("The study layout key at %1 is not a study id.")
                                .arg(PathText(reader)));
        if (reader.TryReadNull()) {
            nulls.Add([&] {
                return QStringLiteral("The study layout at %1 is null and was left out.")
                    .arg(PathText(reader));
            });
            continue;
        }
        const std::string path = reader.Path();
        reader.Charge(KeptBytesPerStudyLayout);
        layouts.Set(*id, std::make_shared<DataGridLayout>(
                             DataGridLayout::ReadJson(ReadKeptValue(reader), path, warn)));
    }
    nulls.Report(warn);
    return layouts;
}

} // namespace

void WriteDefaultSettings(Json::JsonWriter &writer, const DefaultSettingsModel *settings)
{
    if (!settings) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Name("Location");
    WriteLocation(writer, settings->Location().get());
    writer.Name("ZodiacSystem");
    WriteEnum(writer, settings->ZodiacSystem());
    writer.Name("CoordinateOrigin");
    WriteEnum(writer, settings->CoordinateOrigin());
    writer.Name("ReferencePlane");
    WriteEnum(writer, settings->ReferencePlane());
    writer.Name("StartDateTime");
    writer.String(settings->StartDateTime().ToIsoStringWithZone());
    writer.Name("StartTime");
    writer.String(Json::FormatTimeSpan(settings->StartTime()));
    writer.Name("EndDateTime");
    writer.String(settings->EndDateTime().ToIsoStringWithZone());
    writer.Member("Interval", settings->Interval());
    writer.Name("TimeUnit");
    WriteEnum(writer, settings->TimeUnit());
    writer.EndObject();
}

DefaultSettingsModel ReadDefaultSettings(const Json::Value &value, std::string_view path)
{
    Json::RequireObject(value, path);
    std::shared_ptr<Location> location;
    std::int32_t zodiac = 0;
    std::int32_t origin = 0;
    std::int32_t plane = 0;
    DateTime start;
    DateTime end;
    std::optional<TimeSpan> startTime;
    std::optional<std::int32_t> interval;
    std::optional<std::int32_t> unit;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        const std::string memberPath = Json::Member(path, key);
        const Json::Value &member = it.value();
        if (key == "Location")
            location = member.is_null()
                           ? nullptr
                           : LocationsSerializationContext::ReadLocation(member, memberPath);
        else if (key == "ZodiacSystem")
            zodiac = Json::ReadInt32(member, memberPath);
        else if (key == "CoordinateOrigin")
            origin = Json::ReadInt32(member, memberPath);
        else if (key == "ReferencePlane")
            plane = Json::ReadInt32(member, memberPath);
        else if (key == "StartDateTime")
            start = Json::ReadDateTime(member, memberPath);
        else if (key == "EndDateTime")
            end = Json::ReadDateTime(member, memberPath);
        else if (key == "StartTime")
            startTime = Json::ReadTimeSpan(member, memberPath);
        else if (key == "Interval")
            interval = Json::ReadInt32(member, memberPath);
        else if (key == "TimeUnit")
            unit = Json::ReadInt32(member, memberPath);
    }
    DefaultSettingsModel settings(std::move(location), static_cast<ZodiacSystem>(zodiac),
                                  static_cast<CoordinateOrigin>(origin),
                                  static_cast<ReferencePlane>(plane), start, end);
    if (startTime)
        settings.SetStartTime(*startTime);
    if (interval)
        settings.SetInterval(*interval);
    if (unit)
        settings.SetTimeUnit(static_cast<TimeUnit>(*unit));
    return settings;
}

std::shared_ptr<DefaultSettingsModel> ReadDefaultSettings(Json::JsonPullReader &reader)
{
    if (reader.TryReadNull())
        return nullptr;
    const std::string path = reader.Path();
    return std::make_shared<DefaultSettingsModel>(ReadDefaultSettings(ReadKeptValue(reader), path));
}

void WriteDocument(Json::JsonWriter &writer, const WorkspaceDocument &document)
{
    writer.BeginObject();
    writer.Member("SchemaVersion", document.SchemaVersion());
    writer.Name("Workspace");
    WriteWorkspace(writer, document.Workspace().get());
    writer.Name("DefaultSettings");
    WriteDefaultSettings(writer, document.DefaultSettings().get());
    writer.Name("Studies");
    if (const auto &studies = document.Studies()) {
        writer.BeginArray();
        for (const auto &study : *studies) {
            if (study)
                StudyTypePolymorphism::WriteStudy(writer, *study);
            else
                writer.Null();
        }
        writer.EndArray();
    } else {
        writer.Null();
    }
    writer.Name("StudyLayouts");
    if (const auto &layouts = document.StudyLayouts()) {
        writer.BeginObject();
        for (const auto &[id, layout] : *layouts) {
            writer.Name(Json::FormatGuid(id));
            if (layout)
                layout->WriteJson(writer);
            else
                writer.Null();
        }
        writer.EndObject();
    } else {
        writer.Null();
    }
    writer.EndObject();
}

std::shared_ptr<WorkspaceDocument> ReadDocument(Json::JsonPullReader &reader,
                                                const Json::WarningSink &warn)
{
    if (reader.TryReadNull())
        return nullptr;
    auto document = std::make_shared<WorkspaceDocument>();
    // Without the member the workspace's name is empty, not absent.
    document->SetWorkspace(std::make_shared<Workspace>(QString(QLatin1String(""))));
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "SchemaVersion") {
            document->SetSchemaVersion(reader.ReadInt32());
        } else if (name == "Workspace") {
            document->SetWorkspace(ReadDocumentWorkspace(reader, warn));
        } else if (name == "DefaultSettings") {
            document->SetDefaultSettings(ReadDefaultSettings(reader));
        } else if (name == "Studies") {
            if (reader.TryReadNull()) {
                document->SetStudies(std::nullopt);
                continue;
            }
            WorkspaceDocument::StudyList studies;
            reader.BeginArray();
            while (reader.NextElement()) {
                auto study = StudyTypePolymorphism::ReadStudy(reader, warn);
                if (!study)
                    throw JsonError(
                        QStringLiteral("The study at %1 is null.").arg(PathText(reader)));
                studies.push_back(std::move(study));
            }
            document->SetStudies(std::move(studies));
        } else if (name == "StudyLayouts") {
            document->SetStudyLayouts(ReadStudyLayouts(reader, warn));
        } else {
            reader.Skip();
        }
    }
    if (!document->Studies())
        throw JsonError(QStringLiteral("The workspace file holds no list of studies: "
                                       "\"Studies\" is null."));
    if (!document->Studies()->empty() && !document->StudyLayouts())
        throw JsonError(QStringLiteral("The workspace file holds studies but no list of their "
                                       "layouts: \"StudyLayouts\" is null."));
    if (!document->StudyLayouts())
        document->SetStudyLayouts(StudyLayoutMap());
    return document;
}

LegacyWorkspaceDto ReadLegacyWorkspace(Json::JsonPullReader &reader, const Json::WarningSink &warn)
{
    LegacyWorkspaceDto legacy;
    std::optional<std::vector<StudyViewModelDto>> viewModels;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "Workspace") {
            legacy.Workspace = ReadWorkspaceRecord(reader);
        } else if (name == "DefaultSettingsModel") {
            legacy.DefaultSettingsModel = ReadDefaultSettings(reader);
        } else if (name == "StudyViewModels") {
            if (reader.TryReadNull()) {
                viewModels.reset();
                continue;
            }
            viewModels.emplace();
            reader.BeginArray();
            while (reader.NextElement()) {
                if (reader.TryReadNull())
                    throw JsonError(QStringLiteral("The study view model at %1 is null.")
                                        .arg(PathText(reader)));
                viewModels->push_back(StudyTypePolymorphism::ReadStudyViewModel(reader, warn));
            }
        } else {
            reader.Skip();
        }
    }
    if (!legacy.Workspace)
        throw LegacyWorkspaceDto::NotAWorkspace(QStringLiteral("Workspace"));
    if (!viewModels)
        throw LegacyWorkspaceDto::NotAWorkspace(QStringLiteral("StudyViewModels"));
    legacy.StudyViewModels = std::move(*viewModels);
    return legacy;
}

} // namespace Orvane::JsonConverters::Internal
