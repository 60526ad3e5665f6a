// orvane-wscheck FILE: tells what a workspace file (".orvane") or a default-settings file
// (".json") holds as the program reads it: its form, schema version and study count, every
// repair the reader made, or the error that stops the reading with its JSON path.

#include <Orvane/Serialization/OrvaneJsonSerializerContext.h>
#include <Orvane/Serialization/WorkspaceFileReader.h>
#include <Qv.Infrastructure/FileOperations.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

using namespace Orvane::JsonConverters;

void PrintWorkspace(QTextStream &out, const WorkspaceFileContent &content)
{
    if (content.Legacy) {
        out << "Form: legacy\n";
        out << "Schema version: none\n";
        out << "Studies: " << content.Legacy->StudyViewModels.size() << '\n';
        return;
    }
    out << "Form: current\n";
    out << "Schema version: " << *content.SchemaVersion << '\n';
    if (!content.Document) {
        out << "Studies: not read; this version reads schema versions up to "
            << Orvane::Models::WorkspaceDocument::CurrentSchemaVersion << '\n';
        return;
    }
    out << "Studies: " << content.Document->Studies()->size() << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: orvane-wscheck FILE\n";
        return 2;
    }
    const QString path = args.at(1);
    QStringList warnings;
    const Qv::Platform::Json::WarningSink warn = [&warnings](const QString &w) {
        warnings << w;
    };
    int status = 0;
    try {
        const bool settingsFile
            = QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0;
        // The program's own limits: a settings file beyond its store's limit counts as absent
        // there, a workspace file beyond the repository's is refused.
        const QByteArray bytes = Qv::Infrastructure::ReadAllWithin(
            *Qv::Infrastructure::IFileOperations::System(), path,
            settingsFile ? Qv::Infrastructure::JsonFileStoreMaxDocumentBytes
                         : Orvane::Models::WorkspaceDocument::MaxFileBytes);
        if (settingsFile) {
            const auto settings = OrvaneJsonSerializerContext::DefaultSettingsModel().Read(
                Qv::Platform::Json::Parse(bytes));
            out << "Form: default settings\n";
            out << "Location: "
                << (settings.Location() ? settings.Location()->Name() : QStringLiteral("none"))
                << '\n';
        } else {
            const WorkspaceFileContent content = WorkspaceFileReader::Read(bytes, warn);
            PrintWorkspace(out, content);
            if (content.SchemaVersion && !content.Document)
                status = 1;
        }
    } catch (const std::exception &error) {
        out.flush();
        err << "Error: " << Qv::Platform::MessageOf(error) << '\n';
        status = 1;
    }
    for (const QString &warning : warnings)
        out << "Warning: " << warning << '\n';
    return status;
}
