#include "StudyTypePolymorphism.h"

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TypeName.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

namespace Orvane::JsonConverters {

namespace Json = Qv::Platform::Json;
using Internal::StudyKindId;
using Qv::Platform::JsonError;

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

void StudyTypePolymorphism::WriteStudy(Json::JsonWriter &writer,
                                       const Qv::RecordGenerators::Studies::Study &study)
{
    // The exact type: the graphic kinds derive from the table kinds and must not pass for them.
    const StudyKind *kind = FindByModelType(typeid(study));
    if (!kind)
        throw JsonError(QStringLiteral("The study type %1 is not a registered study kind.")
                            .arg(Qv::Platform::DemangledName(typeid(study))));
    writer.BeginObject();
    writer.Name("$type");
    writer.String(
        QString::fromLatin1(kind->ModelTypeName.data(), qsizetype(kind->ModelTypeName.size())));
    Internal::WriteStudyMembers(
        writer, static_cast<const Qv::RecordGenerators::Studies::GeneratorStudy &>(study),
        kind->Id);
    writer.EndObject();
}

std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy>
StudyTypePolymorphism::ReadStudy(Json::JsonPullReader &reader, const Json::WarningSink &warn)
{
    if (reader.TryReadNull())
        return nullptr;
    const StudyKind &kind = ReadDiscriminator(reader, false);
    return Internal::ReadStudyMembers(reader, kind.Id, true, warn);
}

const StudyKind &StudyTypePolymorphism::ReadViewModelDiscriminator(Json::JsonPullReader &reader)
{
    return ReadDiscriminator(reader, true);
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
        const std::string_view expected = viewModel ? kind.ViewModelTypeName : kind.ModelTypeName;
        if (discriminator == QLatin1String(expected.data(), qsizetype(expected.size())))
            return kind;
    }
    throw JsonError(
        QStringLiteral("The \"$type\" value %1 at %2 names no %3 kind.")
            .arg(Json::QuoteForMessage(discriminator), QString::fromStdString(reader.Path()),
                 viewModel ? QStringLiteral("study view-model") : QStringLiteral("study")));
}

} // namespace Orvane::JsonConverters
