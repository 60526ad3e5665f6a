#pragma once

#include <Qv.Platform/JsonPullReader.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.RecordGenerators/Studies/GeneratorStudy.h>

#include <memory>

// The members of the four study kinds: each kind's own members, then those of its bases from
// the nearest to the root (the shared run StartTime ... Name).
namespace Orvane::JsonConverters::Internal {

// The study kinds, in the order of the study-type catalog.
enum class StudyKindId {
    Ephemerides,
    AspectEphemerides,
    GraphicEphemerides,
    GraphicAspectEphemerides
};

// The kind's members into an object the caller has opened (after any "$type").
void WriteStudyMembers(Qv::Platform::Json::JsonWriter &writer,
                       const Qv::RecordGenerators::Studies::GeneratorStudy &study,
                       StudyKindId kind);

// The rest of a study object the caller has entered, then the study built by its constructor,
// its other members set, and its after-read step run (validation, then the bodies its origin
// does not offer dropped). With discriminated, a second "$type" member fails the read; without,
// a "$type" is an unknown member and skipped.
std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy>
ReadStudyMembers(Qv::Platform::Json::JsonPullReader &reader, StudyKindId kind, bool discriminated,
                 const Qv::Platform::Json::WarningSink &warn);

// A study of the kind holding what the given one holds now, member for member as it would be
// written: its own location, lists and maps, and the records and series, which never change once
// made, shared. Nothing is validated or dropped.
std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy>
SnapshotStudy(const Qv::RecordGenerators::Studies::GeneratorStudy &study, StudyKindId kind);

// JsonError for a "$type" member after the first in an object whose first member is "$type".
[[noreturn]] void FailRepeatedType(const Qv::Platform::Json::JsonPullReader &reader);

} // namespace Orvane::JsonConverters::Internal
