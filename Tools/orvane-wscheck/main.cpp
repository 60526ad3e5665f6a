// orvane-wscheck FILE: tells what a workspace file (".orvane") or a default-settings file
// (".json") holds as the program reads it: its form, schema version and study count, the repairs
// the reader made (the first hundred, and how many more), or the error that stops the reading
// with its JSON path. A default-settings file is checked member by member: one that holds none
// of them is no such file; members missing, unknown or with a value this version does not know
// are warned about with what the program does instead.

#include <Orvane/Serialization/OrvaneJsonSerializerContext.h>
#include <Orvane/Serialization/WorkspaceFileReader.h>
#include <Qv.Infrastructure/FileOperations.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Library/EnumExtensions.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonWarnings.h>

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

template<typename E>
void CheckDefined(QStringList &warnings, const char *member, E value, E fallback)
{
    using Qv::Library::EnumExtensions;
    if (!EnumExtensions::IsDefined(value))
        warnings << QStringLiteral("%1 is %2, which this version does not recognise; new studies "
                                   "use %3 instead.")
                        .arg(QLatin1String(member), EnumExtensions::GetName(value),
                             EnumExtensions::GetName(fallback));
}

// Reads a default-settings file as the program does and checks its members; false when it is
// no default-settings file.
bool CheckDefaultSettings(QTextStream &out, QTextStream &err, const QByteArray &bytes,
                          QStringList &warnings)
{
    namespace Json = Qv::Platform::Json;
    using Orvane::Models::DefaultSettingsModel;
    const auto contract = OrvaneJsonSerializerContext::DefaultSettingsModel();
    const Json::Value value = Json::Parse(bytes);
    if (value.is_null()) {
        err << "Error: The file holds JSON null; the program reads it as absent and uses the "
               "built-in default settings.\n";
        return false;
    }
    const DefaultSettingsModel settings = contract.Read(value);

    // The members are those the program writes, in its order.
    const DefaultSettingsModel builtIn;
    const Json::Value written = Json::Parse(contract.Serialize(builtIn));
    QStringList members;
    for (auto it = written.begin(); it != written.end(); ++it)
        members << QString::fromStdString(it.key());
    QStringList unknown;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const QString name = QString::fromStdString(it.key());
        if (!members.contains(name))
            unknown << name;
    }
    if (unknown.size() == qsizetype(value.size())) {
        err << "Error: The file holds none of the default-settings members ("
            << members.join(QStringLiteral(", ")) << "), so it is no default-settings file.\n";
        return false;
    }
    for (const QString &name : unknown)
        warnings << QStringLiteral("%1 is no default-settings member; the program skips it.")
                        .arg(Json::QuoteForMessage(name));
    if (!settings.Location())
        warnings << QStringLiteral("The file holds no Location; the program uses the default "
                                   "location in its place.");
    for (const QString &member : members) {
        if (member != QLatin1String("Location") && !value.contains(member.toStdString()))
            warnings << QStringLiteral("The file holds no %1; the program uses %2.")
                            .arg(member,
                                 QString::fromStdString(written[member.toStdString()].dump()));
    }
    CheckDefined(warnings, "ZodiacSystem", settings.ZodiacSystem(), builtIn.ZodiacSystem());
    CheckDefined(warnings, "CoordinateOrigin", settings.CoordinateOrigin(),
                 builtIn.CoordinateOrigin());
    CheckDefined(warnings, "ReferencePlane", settings.ReferencePlane(), builtIn.ReferencePlane());
    CheckDefined(warnings, "TimeUnit", settings.TimeUnit(), builtIn.TimeUnit());

    out << "Form: default settings\n";
    out << "Location: "
        << (settings.Location() ? settings.Location()->Name() : QStringLiteral("none")) << '\n';
    return true;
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
    // A file can hold millions of things worth a warning; a screen takes only so many.
    constexpr std::size_t MaxPrintedWarnings = 100;
    Qv::Platform::Json::WarningLimit limit([&warnings](const QString &w) { warnings << w; },
                                           MaxPrintedWarnings);
    int status = 0;
    try {
        const bool settingsFile
            = QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0;
        // The program's own limits: a settings file beyond its store's limit counts as absent
        // there, a workspace file beyond the repository's is refused.
        const auto file = Qv::Infrastructure::IFileOperations::System()->OpenForReading(
            path,
            settingsFile ? Qv::Infrastructure::JsonFileStoreMaxDocumentBytes
                         : Orvane::Models::WorkspaceDocument::MaxFileBytes,
            {});
        if (settingsFile) {
            if (!CheckDefaultSettings(out, err, Qv::Platform::FileSystem::ReadToEnd(*file),
                                      warnings))
                status = 1;
        } else {
            const WorkspaceFileContent content = WorkspaceFileReader::Read(*file, limit.Sink());
            PrintWorkspace(out, content);
            if (content.SchemaVersion && !content.Document)
                status = 1;
        }
    } catch (const std::exception &error) {
        out.flush();
        err << "Error: " << Qv::Platform::MessageOf(error) << '\n';
        status = 1;
    }
    limit.Finish();
    for (const QString &warning : warnings)
        out << "Warning: " << warning << '\n';
    return status;
}
