#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.Platform/JsonWriter.h>

namespace Orvane::JsonConverters {

// The file forms of the program's own JSON files: the workspace file (through
// StudyTypePolymorphism), "DefaultSettings.json" and the body-selection presets. Members are
// written in their declared order and never left out (null as null); reading matches names
// exactly, skips unknown members, refuses a value of the wrong kind, and builds each object
// through its constructor, then its setters, then its after-read step.
class OrvaneJsonSerializerContext final
{
public:
    OrvaneJsonSerializerContext() = delete;

    // Indented by two spaces, CR LF line ends, nesting up to 64.
    static Qv::Platform::Json::WriterOptions GeneratedSerializerOptions();

    // "DefaultSettings.json": the nine members in ascending order number (Location,
    // ZodiacSystem, CoordinateOrigin, ReferencePlane, StartDateTime, StartTime, EndDateTime,
    // Interval, TimeUnit), read through the six-value constructor; nothing is validated.
    static Qv::Infrastructure::JsonContract<Orvane::Models::DefaultSettingsModel>
    DefaultSettingsModel();
};

} // namespace Orvane::JsonConverters
