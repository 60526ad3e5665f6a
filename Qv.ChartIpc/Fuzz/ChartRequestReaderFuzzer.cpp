// libFuzzer target: the chart-request reader on arbitrary bytes. Every refusal must be one of the
// program's own exceptions. What it accepts must write back as printable ASCII that reads again
// and then writes the same text: anything else, or a sanitizer report, is a finding.
#include <Qv.ChartIpc/ChartIpcSerializer.h>
#include <Qv.ChartIpc/ChartRequestReader.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/FuzzChecks.h>

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using Qv::TestSupport::FuzzFinding;
using Qv::TestSupport::RequireRewritesAlike;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Offsets read into local time must not meet a daylight-saving gap of the fuzzing machine.
    qputenv("TZ", "UTC");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace Qv::ChartIpc;
    ChartRequestEnvelope envelope;
    try {
        envelope = ChartRequestReader::Read(
            QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const Qv::Platform::Exception &) {
        return 0;
    }
    const QByteArray text = ChartIpcSerializer::Serialize(envelope).toLatin1();
    for (char c : text) {
        if (c < 0x20 || c > 0x7E)
            FuzzFinding("the written text holds a byte outside printable ASCII", text);
    }
    RequireRewritesAlike(text, [](const QByteArray &written) {
        return ChartIpcSerializer::Serialize(ChartRequestReader::Read(written)).toLatin1();
    });
    return 0;
}
