#pragma once

#include <Qv.Platform/Exceptions.h>

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace Qv::TestSupport {

// Ends a fuzz target's run on a finding: names it with the text concerned (cut short) on
// standard error, then aborts, which libFuzzer and the corpus replay report as a failure.
[[noreturn]] inline void FuzzFinding(const char *what, const QByteArray &text = {})
{
    std::fprintf(stderr, "%s\n%s\n", what, text.left(4000).constData());
    std::abort();
}

[[noreturn]] inline void FuzzFinding(const char *what, const QString &text)
{
    FuzzFinding(what, text.toUtf8());
}

// What a reader took and its writer wrote must read again and write the same text: rewrite reads
// a text and writes what it read. A refusal or another text is a finding.
template<typename Rewrite>
void RequireRewritesAlike(const QByteArray &written, Rewrite rewrite)
{
    QByteArray again;
    try {
        again = rewrite(written);
    } catch (const Qv::Platform::Exception &error) {
        FuzzFinding(
            qPrintable(QStringLiteral("the written text does not read again: ") + error.Message()),
            written);
    }
    if (again != written)
        FuzzFinding("the written text reads and writes as another", written + "\n----\n" + again);
}

} // namespace Qv::TestSupport
