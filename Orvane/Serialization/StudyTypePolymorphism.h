#pragma once

#include "Internal/StudyContracts.h"
#include "LegacyWorkspaceDto.h"
#include "StudyViewModelDto.h"

#include <Orvane.Core/WorkspaceDocument.h>
#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.Platform/JsonPullReader.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.RecordGenerators/Studies/GeneratorStudy.h>

#include <memory>
#include <stop_token>
#include <string_view>
#include <typeindex>
#include <vector>

class QIODevice;

namespace Orvane::JsonConverters {

// One study kind as the workspace file names it: the short names of its model and view-model
// types, which are its "$type" discriminators, and the model's exact type.
struct StudyKind
{
    Internal::StudyKindId Id;
    std::string_view ModelTypeName;
    std::string_view ViewModelTypeName;
    std::type_index ModelType;
};

// The "$type" discriminators of the study kinds and the workspace file's writer options (those
// of the context with LF line ends). A study stands with its discriminator as first member
// wherever the file declares only a base type; the kind is matched by exact type on writing and
// by exact name, with case, on reading.
class StudyTypePolymorphism final
{
public:
    StudyTypePolymorphism() = delete;

    // The four kinds, in the order of the study-type catalog.
    static const std::vector<StudyKind> &DerivedTypes();
    // The kind whose model is exactly this type, or nullptr.
    static const StudyKind *FindByModelType(const std::type_info &type);

    static Qv::Platform::Json::WriterOptions WorkspaceSerializerOptions();

    // A copy of the study as it would be written now, sharing only its records and series,
    // which never change once made: a worker may write it while the study changes. A study of
    // a type that is not a registered kind fails with JsonError.
    static std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy>
    Snapshot(const Qv::RecordGenerators::Studies::Study &study);

    // "$type" and the kind's members; a study of a type that is not a registered kind fails
    // with JsonError and nothing is written.
    static void WriteStudy(Qv::Platform::Json::JsonWriter &writer,
                           const Qv::RecordGenerators::Studies::Study &study);
    // A study object whose first member is "$type" naming a kind, or null (nullptr). A missing,
    // later, repeated or unknown discriminator fails with JsonError, as does any member the
    // kind's contract refuses and the study's validation after reading.
    static std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy>
    ReadStudy(Qv::Platform::Json::JsonPullReader &reader,
              const Qv::Platform::Json::WarningSink &warn = {});

    // A study view-model object: "$type" with the view-model kind, the model under the model
    // type's name without "$type" of its own, "DataGridLayout" and "Id" (the model's).
    static void WriteStudyViewModel(Qv::Platform::Json::JsonWriter &writer,
                                    const StudyViewModelDto &viewModel);
    // Members after "$type" in any order; the outer "Id" is not read. A missing or null model
    // fails with JsonError, as do the discriminator rules of ReadStudy.
    static StudyViewModelDto ReadStudyViewModel(Qv::Platform::Json::JsonPullReader &reader,
                                                const Qv::Platform::Json::WarningSink &warn = {});

    // The copy-study text of one study view model, and the view model read back from it.
    static QByteArray WriteStudyViewModelText(const StudyViewModelDto &viewModel);
    static StudyViewModelDto ReadStudyViewModelText(const QByteArray &utf8,
                                                    const Qv::Platform::Json::WarningSink &warn
                                                    = {});

    // The current workspace file (written with LF line ends; the repository names the workspace
    // before it writes). Reading fails with JsonError on what the contracts refuse, when
    // "Studies" is null or holds a null study, and when "StudyLayouts" is null while there are
    // studies; a root that is null fails with ArgumentNullError("document"). A null "Workspace"
    // reads as a workspace with the empty name and a null layout is left out, with warnings.
    // Reading ends with OperationCanceledError soon after the token stops.
    static void WriteDocument(const Orvane::Models::WorkspaceDocument &document, QIODevice &sink);
    static QByteArray WriteDocumentText(const Orvane::Models::WorkspaceDocument &document);
    static Orvane::Models::WorkspaceDocument
    ReadDocumentText(const QByteArray &utf8, const Qv::Platform::Json::WarningSink &warn = {},
                     std::stop_token token = {});
    // The same, read from a file as its bytes arrive.
    static Orvane::Models::WorkspaceDocument
    ReadDocument(Qv::Platform::ByteSource &source, const Qv::Platform::Json::WarningSink &warn = {},
                 std::stop_token token = {});
    // The document's contract; it reads without a tree.
    static Qv::Infrastructure::JsonContract<Orvane::Models::WorkspaceDocument>
    DocumentInfo(Qv::Platform::Json::WarningSink warn = {});

    // A legacy workspace file (the form without "SchemaVersion"), never written. A root without
    // "Workspace" (tested first) or "StudyViewModels", or with null there, fails with
    // LegacyWorkspaceDto::NotAWorkspace; a null study view model fails too; a root that is null
    // fails with ArgumentNullError("workspaceViewModel").
    static LegacyWorkspaceDto ReadLegacyWorkspaceText(const QByteArray &utf8,
                                                      const Qv::Platform::Json::WarningSink &warn
                                                      = {},
                                                      std::stop_token token = {});
    // The same, read from a file as its bytes arrive.
    static LegacyWorkspaceDto ReadLegacyWorkspace(Qv::Platform::ByteSource &source,
                                                  const Qv::Platform::Json::WarningSink &warn = {},
                                                  std::stop_token token = {});

private:
    // The readings of a whole file, within what its text may make the program keep.
    static Orvane::Models::WorkspaceDocument
    ReadDocument(Qv::Platform::Json::JsonPullReader &reader,
                 const Qv::Platform::Json::WarningSink &warn, std::stop_token token);
    static LegacyWorkspaceDto ReadLegacyWorkspace(Qv::Platform::Json::JsonPullReader &reader,
                                                  const Qv::Platform::Json::WarningSink &warn,
                                                  std::stop_token token);
    static const StudyKind &RequireKind(const Qv::RecordGenerators::Studies::Study &study);
    static const StudyKind &ReadDiscriminator(Qv::Platform::Json::JsonPullReader &reader,
                                              bool viewModel);
};

} // namespace Orvane::JsonConverters
