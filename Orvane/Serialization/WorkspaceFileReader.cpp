#include "WorkspaceFileReader.h"

#include "StudyTypePolymorphism.h"

#include <Qv.AppShell.Models/WorkspaceFileEncoding.h>
#include <Qv.Platform/JsonPullReader.h>

namespace Orvane::JsonConverters {

WorkspaceFileContent WorkspaceFileReader::Read(const QByteArray &utf8,
                                               const Qv::Platform::Json::WarningSink &warn)
{
    WorkspaceFileContent content;
    content.SchemaVersion = Qv::Platform::Json::TryReadRootInt32(
        std::string_view(utf8.constData(), std::size_t(utf8.size())), "SchemaVersion");
    if (!content.SchemaVersion) {
        content.Legacy = StudyTypePolymorphism::ReadLegacyWorkspaceText(utf8, warn);
        return content;
    }
    if (*content.SchemaVersion <= Orvane::Models::WorkspaceDocument::CurrentSchemaVersion)
        content.Document = std::make_shared<Orvane::Models::WorkspaceDocument>(
            StudyTypePolymorphism::ReadDocumentText(utf8, warn));
    return content;
}

WorkspaceFileContent WorkspaceFileReader::Read(Qv::Platform::FileSystem::FileReader &file,
                                               const Qv::Platform::Json::WarningSink &warn)
{
    Qv::AppShell::Models::RefuseForeignEncoding(file);
    WorkspaceFileContent content;
    content.SchemaVersion = Qv::Platform::Json::TryReadRootInt32(file, "SchemaVersion");
    file.Rewind();
    if (!content.SchemaVersion) {
        content.Legacy = StudyTypePolymorphism::ReadLegacyWorkspace(file, warn);
        return content;
    }
    if (*content.SchemaVersion <= Orvane::Models::WorkspaceDocument::CurrentSchemaVersion)
        content.Document = std::make_shared<Orvane::Models::WorkspaceDocument>(
            StudyTypePolymorphism::ReadDocument(file, warn));
    return content;
}

} // namespace Orvane::JsonConverters
