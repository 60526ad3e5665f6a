#include "StudyTypePolymorphism.h"

#include "Internal/DocumentContracts.h"
#include "Internal/NestedContracts.h"

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.AppShell.Models/NullWorkspaceError.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonValueForms.h>
#include <Qv.Platform/TypeName.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <QIODevice>

namespace Orvane::JsonConverters {

namespace Json = Qv::Platform::Json;
using Internal::StudyKindId;
using Qv::Platform::JsonError;
using Qv::RecordGenerators::Studies::GeneratorStudy;
using Qv::RecordGenerators::Studies::Study;

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string_view View(const QByteArray &utf8)
{
    return std::string_view(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

const std::vector<StudyKind> &StudyTypePolymorphism::DerivedTypes()
{
    static const std::vector<StudyKind> kinds{
        {StudyKindId::Ephemerides, "EphemeridesStudy", "EphemeridesStudyViewModel",
         typeid(Qv::RecordGenerators::Studies::EphemeridesStudy)},
        {StudyKindId::AspectEphemerides, "AspectEphemeridesStudy",
         "AspectEphemeridesStudyViewModel", typeid(Orvane::Models::AspectEphemeridesStudy)},
        {StudyKindId::GraphicEphemerides, "GraphicEphemeridesStudy",
         "GraphicEphemeridesStudyViewModel", typeid(Orvane::Models::GraphicEphemeridesStudy)},
        {StudyKindId::GraphicAspectEphemerides, "GraphicAspectEphemeridesStudy",
         "GraphicAspectEphemeridesStudyViewModel",
         typeid(Orvane::Models::GraphicAspectEphemeridesStudy)},
    };
    return kinds;
}

const StudyKind *StudyTypePolymorphism::FindByModelType(const std::type_info &type)
{
    for (const StudyKind &kind : DerivedTypes()) {
        if (kind.ModelType == std::type_index(type))
            return &kind;
    }
    return nullptr;
}

Json::WriterOptions StudyTypePolymorphism::WorkspaceSerializerOptions()
{
    Json::WriterOptions options;
    options.Indented = true;
    options.LineEnd = Json::NewLine::Lf;
    return options;
}

const StudyKind &StudyTypePolymorphism::RequireKind(const Study &study)
{
    // The exact type: the graphic kinds derive from the table kinds and must not pass for them.
    const StudyKind *kind = FindByModelType(typeid(study));
    if (!kind)
        throw JsonError(QStringLiteral("The study type %1 is not a registered study kind.")
                            .arg(Qv::Platform::DemangledName(typeid(study))));
    return *kind;
}

std::shared_ptr<GeneratorStudy> StudyTypePolymorphism::Snapshot(const Study &study)
{
    const StudyKind &kind = RequireKind(study);
    return Internal::SnapshotStudy(static_cast<const GeneratorStudy &>(study), kind.Id);
}

void StudyTypePolymorphism::WriteStudy(Json::JsonWriter &writer, const Study &study)
{
    const StudyKind &kind = RequireKind(study);
    writer.BeginObject();
    writer.Name("$type");
    writer.String(Latin1(kind.ModelTypeName));
    Internal::WriteStudyMembers(writer, static_cast<const GeneratorStudy &>(study), kind.Id);
    writer.EndObject();
}

std::shared_ptr<GeneratorStudy> StudyTypePolymorphism::ReadStudy(Json::JsonPullReader &reader,
                                                                 const Json::WarningSink &warn)
{
    if (reader.TryReadNull())
        return nullptr;
    const StudyKind &kind = ReadDiscriminator(reader, false);
    return Internal::ReadStudyMembers(reader, kind.Id, true, warn);
}

void StudyTypePolymorphism::WriteStudyViewModel(Json::JsonWriter &writer,
                                                const StudyViewModelDto &viewModel)
{
    if (!viewModel.Study)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("viewModel.Study"));
    const StudyKind &kind = RequireKind(*viewModel.Study);
    writer.BeginObject();
    writer.Name("$type");
    writer.String(Latin1(kind.ViewModelTypeName));
    writer.Name(Latin1(kind.ModelTypeName));
    writer.BeginObject();
    Internal::WriteStudyMembers(writer, *viewModel.Study, kind.Id);
    writer.EndObject();
    writer.Name("DataGridLayout");
    if (viewModel.DataGridLayout)
        viewModel.DataGridLayout->WriteJson(writer);
    else
        writer.Null();
    writer.Name("Id");
    writer.String(Json::FormatGuid(viewModel.Study->Id()));
    writer.EndObject();
}

StudyViewModelDto StudyTypePolymorphism::ReadStudyViewModel(Json::JsonPullReader &reader,
                                                            const Json::WarningSink &warn)
{
    const StudyKind &kind = ReadDiscriminator(reader, true);
    StudyViewModelDto viewModel;
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name == "$type") {
            Internal::FailRepeatedType(reader);
        } else if (name == kind.ModelTypeName) {
            // Declared as the kind itself, so a "$type" inside it is just an unknown member.
            if (reader.TryReadNull()) {
                viewModel.Study = nullptr;
                continue;
            }
            reader.BeginObject();
            viewModel.Study = Internal::ReadStudyMembers(reader, kind.Id, false, warn);
        } else if (name == "DataGridLayout") {
            if (reader.TryReadNull()) {
                viewModel.DataGridLayout = nullptr;
                continue;
            }
            const std::string path = reader.Path();
            viewModel.DataGridLayout = std::make_shared<Qv::Library::DataGridLayout>(
                Qv::Library::DataGridLayout::ReadJson(Internal::ReadKeptValue(reader), path, warn));
        } else {
            reader.Skip();
        }
    }
    if (!viewModel.Study)
        throw JsonError(
            QStringLiteral("The study view model at %1 holds no \"%2\" model.")
                .arg(QString::fromStdString(reader.Path()), Latin1(kind.ModelTypeName)));
    return viewModel;
}

QByteArray StudyTypePolymorphism::WriteStudyViewModelText(const StudyViewModelDto &viewModel)
{
    Json::JsonWriter writer(WorkspaceSerializerOptions());
    WriteStudyViewModel(writer, viewModel);
    return writer.Bytes();
}

StudyViewModelDto StudyTypePolymorphism::ReadStudyViewModelText(const QByteArray &utf8,
                                                                const Json::WarningSink &warn)
{
    Json::JsonPullReader reader(View(utf8));
    reader.LimitKeptToTextRead(Internal::KeptBytesAllowance);
    StudyViewModelDto viewModel = ReadStudyViewModel(reader, warn);
    reader.ReadEnd();
    return viewModel;
}

void StudyTypePolymorphism::WriteDocument(const Orvane::Models::WorkspaceDocument &document,
                                          QIODevice &sink)
{
    Json::JsonWriter writer(WorkspaceSerializerOptions(), &sink);
    Internal::WriteDocument(writer, document);
}

QByteArray
StudyTypePolymorphism::WriteDocumentText(const Orvane::Models::WorkspaceDocument &document)
{
    Json::JsonWriter writer(WorkspaceSerializerOptions());
    Internal::WriteDocument(writer, document);
    return writer.Bytes();
}

Orvane::Models::WorkspaceDocument
StudyTypePolymorphism::ReadDocumentText(const QByteArray &utf8, const Json::WarningSink &warn,
                                        std::stop_token token)
{
    Json::JsonPullReader reader(View(utf8));
    return ReadDocument(reader, warn, std::move(token));
}

Orvane::Models::WorkspaceDocument
StudyTypePolymorphism::ReadDocument(Qv::Platform::ByteSource &source, const Json::WarningSink &warn,
                                    std::stop_token token)
{
    Json::JsonPullReader reader(source);
    return ReadDocument(reader, warn, std::move(token));
}

Orvane::Models::WorkspaceDocument StudyTypePolymorphism::ReadDocument(Json::JsonPullReader &reader,
                                                                      const Json::WarningSink &warn,
                                                                      std::stop_token token)
{
    reader.StopWhen(std::move(token));
    reader.LimitKeptToTextRead(Internal::KeptBytesAllowance);
    auto document = Internal::ReadDocument(reader, warn);
    reader.ReadEnd();
    if (!document)
        throw Qv::AppShell::Models::NullWorkspaceError(QStringLiteral("document"));
    return std::move(*document);
}

Qv::Infrastructure::JsonContract<Orvane::Models::WorkspaceDocument>
StudyTypePolymorphism::DocumentInfo(Json::WarningSink warn)
{
    Qv::Infrastructure::JsonContract<Orvane::Models::WorkspaceDocument> contract;
    contract.Write
        = [](Json::JsonWriter &writer, const Orvane::Models::WorkspaceDocument &document) {
              Internal::WriteDocument(writer, document);
          };
    contract.ReadPull = [](Json::JsonPullReader &reader, const Json::WarningSink &reporting) {
        return *Internal::ReadDocument(reader, reporting);
    };
    // A tree is read by way of its text: there is one reader of the document.
    contract.Read = [warn](const Json::Value &value) {
        return ReadDocumentText(Json::Serialize(value, Json::WriterOptions{false}), warn);
    };
    contract.Options = WorkspaceSerializerOptions();
    return contract;
}

LegacyWorkspaceDto StudyTypePolymorphism::ReadLegacyWorkspaceText(const QByteArray &utf8,
                                                                  const Json::WarningSink &warn,
                                                                  std::stop_token token)
{
    Json::JsonPullReader reader(View(utf8));
    return ReadLegacyWorkspace(reader, warn, std::move(token));
}

LegacyWorkspaceDto StudyTypePolymorphism::ReadLegacyWorkspace(Qv::Platform::ByteSource &source,
                                                              const Json::WarningSink &warn,
                                                              std::stop_token token)
{
    Json::JsonPullReader reader(source);
    return ReadLegacyWorkspace(reader, warn, std::move(token));
}

LegacyWorkspaceDto StudyTypePolymorphism::ReadLegacyWorkspace(Json::JsonPullReader &reader,
                                                              const Json::WarningSink &warn,
                                                              std::stop_token token)
{
    reader.StopWhen(std::move(token));
    reader.LimitKeptToTextRead(Internal::KeptBytesAllowance);
    if (reader.TryReadNull()) {
        reader.ReadEnd();
        throw Qv::AppShell::Models::NullWorkspaceError(QStringLiteral("workspaceViewModel"));
    }
    LegacyWorkspaceDto legacy = Internal::ReadLegacyWorkspace(reader, warn);
    reader.ReadEnd();
    return legacy;
}

const StudyKind &StudyTypePolymorphism::ReadDiscriminator(Json::JsonPullReader &reader,
                                                          bool viewModel)
{
    reader.BeginObject();
    const QString objectPath = QString::fromStdString(reader.Path());
    std::string_view name;
    if (!reader.NextMember(name) || name != "$type")
        throw JsonError(QStringLiteral("The object at %1 must begin with a \"$type\" member "
                                       "naming its kind.")
                            .arg(objectPath));
    const QString discriminator = reader.ReadString();
    for (const StudyKind &kind : DerivedTypes()) {
        if (discriminator == Latin1(viewModel ? kind.ViewModelTypeName : kind.ModelTypeName))
            return kind;
    }
    throw JsonError(
        QStringLiteral("The \"$type\" value %1 at %2 names no %3 kind.")
            .arg(Json::QuoteForMessage(discriminator), QString::fromStdString(reader.Path()),
                 viewModel ? QStringLiteral("study view-model") : QStringLiteral("study")));
}

} // namespace Orvane::JsonConverters
