// libFuzzer target: opening a workspace file of either form from arbitrary bytes. Whatever reads
// must write back as printable ASCII with line feeds, read again, and write the same text a
// second time; every refusal must be one of the program's own exceptions. Anything else, or a
// sanitizer report, is a finding.
//
// Seeds: Tests/Golden/*.orvane; dictionary: Fuzz/workspace.dict; run with -max_len=65536
// -rss_limit_mb=2048 (see the README).
#include "../Tests/LegacyAsDocument.h"

#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Orvane/Serialization/WorkspaceFileReader.h>
#include <Qv.Platform/Exceptions.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Orvane::JsonConverters;
using Orvane::Models::WorkspaceDocument;

namespace {

[[noreturn]] void Finding(const char *what, const QByteArray &text = {})
{
    std::fprintf(stderr, "%s\n%s\n", what, text.left(4000).constData());
    std::abort();
}

// What the program saves after opening.
WorkspaceDocument DocumentOf(const WorkspaceFileContent &content)
{
    return content.Document ? *content.Document : Testing::DocumentOf(*content.Legacy);
}

void RequirePrintable(const QByteArray &text)
{
    for (const char c : text) {
        if ((c < 0x20 || c > 0x7E) && c != '\n')
            Finding("written text holds a byte outside printable ASCII and line feeds", text);
    }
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
        Finding(error.what());
    }
    RequirePrintable(first);
    QByteArray second;
    try {
        second = StudyTypePolymorphism::WriteDocumentText(
            StudyTypePolymorphism::ReadDocumentText(first));
    } catch (const std::exception &error) {
        Finding(error.what(), first);
    }
    if (second != first)
        Finding("a second round trip wrote different text", first + "\n----\n" + second);
    // The study copy goes through the same text.
    if (content.Legacy) {
        for (const StudyViewModelDto &viewModel : content.Legacy->StudyViewModels) {
            const QByteArray copy = StudyTypePolymorphism::WriteStudyViewModelText(viewModel);
            if (StudyTypePolymorphism::WriteStudyViewModelText(
                    StudyTypePolymorphism::ReadStudyViewModelText(copy))
                != copy)
                Finding("a study copy wrote different text", copy);
        }
    }
    return 0;
}
