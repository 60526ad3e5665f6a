#include "WorkspaceFileReader.h"

#include "StudyTypePolymorphism.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonPullReader.h>

namespace Orvane::JsonConverters {

QByteArray WorkspaceFileReader::ReadFileBytes(Qv::Infrastructure::IFileOperations &files,
                                              const QString &filePath)
{
    // The whole file becomes one buffer and its text a model as large again: a larger file
    // could only fail part way, after a long wait.
    if (files.FileExists(filePath) && files.FileSize(filePath) > MaxFileBytes)
        throw Qv::Platform::InvalidDataError(
            QStringLiteral("The workspace file '%1' is larger than 2 GiB and cannot be opened.")
                .arg(filePath));
    return files.ReadAll(filePath);
}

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

} // namespace Orvane::JsonConverters
