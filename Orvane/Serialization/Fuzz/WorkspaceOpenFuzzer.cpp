// libFuzzer target: opening a workspace file of either form from arbitrary bytes. Whatever reads
// must write back as printable ASCII with line feeds, read again, and write the same text a
// second time; every refusal must be one of the program's own exceptions. The file read as its
// bytes arrive, a few at a time, as the program reads it, must give what the whole text gives.
// Anything else, or a sanitizer report, is a finding.
//
// Seeds: Tests/Golden/*.orvane and Fuzz/Corpus/WorkspaceOpenFuzzer; dictionary:
// Fuzz/workspace.dict; run with -max_len=65536 -rss_limit_mb=2048 (see the README).
#include "../Tests/LegacyAsDocument.h"

#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Orvane/Serialization/WorkspaceFileReader.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/ChunkedFileReader.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

using namespace Orvane::JsonConverters;
using Orvane::Models::WorkspaceDocument;
using Qv::TestSupport::FuzzFinding;
using Qv::TestSupport::RequireRewritesAlike;

namespace {

// What the program saves after opening.
WorkspaceDocument DocumentOf(const WorkspaceFileContent &content)
{
    return content.Document ? *content.Document : Testing::DocumentOf(*content.Legacy);
}

void RequirePrintable(const QByteArray &text)
{
    for (const char c : text) {
        if ((c < 0x20 || c > 0x7E) && c != '\n')
            FuzzFinding("written text holds a byte outside printable ASCII and line feeds", text);
    }
}

// What reading gives, as text to compare: the document written back, or that it was refused.
// A study without an id gets a new random one at each reading: ids are left out.
template<typename Read>
QByteArray Outcome(Read &&read)
{
    try {
        const WorkspaceFileContent content = read();
        if (!content.Document && !content.Legacy)
            return "a schema version above the one this code reads";
        static const QRegularExpression id(QStringLiteral(R"("Id": "[0-9a-f-]{36}")"));
        return QString::fromUtf8(StudyTypePolymorphism::WriteDocumentText(DocumentOf(content)))
            .replace(id, QStringLiteral(R"("Id": "")"))
            .toUtf8();
    } catch (const Qv::Platform::Exception &) {
        return "refused";
    }
}

void RequireStreamedReadsAsWhole(const QByteArray &bytes, const QByteArray &whole)
{
    Qv::TestSupport::ChunkedFileReader file(std::string_view(bytes.constData(), bytes.size()),
                                            1 + std::size_t(bytes.size()) % 5);
    const QByteArray streamed = Outcome([&] { return WorkspaceFileReader::Read(file); });
    if (streamed != whole)
        FuzzFinding("the file read as it arrives gives other than the whole text",
                    whole + "\n----\n" + streamed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Local date-times read with an offset depend on the machine's zone; keep one.
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RequireStreamedReadsAsWhole(bytes, Outcome([&] { return WorkspaceFileReader::Read(bytes); }));
    WorkspaceFileContent content;
    try {
        content = WorkspaceFileReader::Read(bytes);
    } catch (const Qv::Platform::Exception &) {
        return 0;
    }
    if (!content.Document && !content.Legacy)
        return 0; // a schema version above the one this code reads
    QByteArray first;
    try {
        first = StudyTypePolymorphism::WriteDocumentText(DocumentOf(content));
    } catch (const std::exception &error) {
        // What was read must be savable.
        FuzzFinding(error.what());
    }
    RequirePrintable(first);
    RequireRewritesAlike(first, [](const QByteArray &text) {
        return StudyTypePolymorphism::WriteDocumentText(
            StudyTypePolymorphism::ReadDocumentText(text));
    });
    // The study copy goes through the same text.
    if (content.Legacy) {
        for (const StudyViewModelDto &viewModel : content.Legacy->StudyViewModels) {
            RequireRewritesAlike(StudyTypePolymorphism::WriteStudyViewModelText(viewModel),
                                 [](const QByteArray &copy) {
                                     return StudyTypePolymorphism::WriteStudyViewModelText(
                                         StudyTypePolymorphism::ReadStudyViewModelText(copy));
                                 });
        }
    }
    return 0;
}
