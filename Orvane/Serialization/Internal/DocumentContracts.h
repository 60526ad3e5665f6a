#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Orvane.Core/WorkspaceDocument.h>
#include <Orvane/Serialization/LegacyWorkspaceDto.h>
#include <Qv.Platform/JsonPullReader.h>
#include <Qv.Platform/JsonWriter.h>

#include <memory>
#include <string_view>

// The roots of the program's files: the default settings, the current workspace document and
// the legacy workspace.
namespace Orvane::JsonConverters::Internal {

// Written in ascending order number: Location, ZodiacSystem, CoordinateOrigin, ReferencePlane,
// StartDateTime, StartTime, EndDateTime, Interval, TimeUnit. Read through the six-value
// constructor (missing members give a null location, 0 and 0001-01-01T00:00:00), then the
// other three where present; nothing is validated.
void WriteDefaultSettings(Qv::Platform::Json::JsonWriter &writer,
                          const Orvane::Models::DefaultSettingsModel *settings);
Orvane::Models::DefaultSettingsModel ReadDefaultSettings(const Qv::Platform::Json::Value &value,
                                                         std::string_view path);
// Null reads as nullptr.
std::shared_ptr<Orvane::Models::DefaultSettingsModel>
ReadDefaultSettings(Qv::Platform::Json::JsonPullReader &reader);

void WriteDocument(Qv::Platform::Json::JsonWriter &writer,
                   const Orvane::Models::WorkspaceDocument &document);
// The root object, or nullptr for a root that is null.
std::shared_ptr<Orvane::Models::WorkspaceDocument>
ReadDocument(Qv::Platform::Json::JsonPullReader &reader,
             const Qv::Platform::Json::WarningSink &warn);

LegacyWorkspaceDto ReadLegacyWorkspace(Qv::Platform::Json::JsonPullReader &reader,
                                       const Qv::Platform::Json::WarningSink &warn);

} // namespace Orvane::JsonConverters::Internal
