#pragma once

#include "QtPrinters.h"

#include <Qv.Platform/Logger.h>

#include <QString>
#include <QStringList>

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <vector>

namespace Qv::TestSupport {

struct CapturedLogEntry
{
    Qv::Platform::LogLevel Level;
    QString Category;
    // The message as given, without an attached error's text.
    QString Message;
    // The attached error's full text, empty when none went with the entry.
    QString ErrorText;
};

// Records every entry, for tests that check exact log messages.
class CapturingLogSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<CapturedLogEntry> Entries() const;
    QStringList Messages() const;
    void Clear();

protected:
    void sink_it_(const spdlog::details::log_msg &msg) override;
    void flush_() override { }

private:
    mutable std::mutex m_EntriesLock;
    std::vector<CapturedLogEntry> m_Entries;
};

// A logger of the given category that writes into a fresh capturing sink.
struct CapturingLogger
{
    explicit CapturingLogger(const QString &category = QStringLiteral("Test"));
    std::shared_ptr<CapturingLogSink> Sink;
    Qv::Platform::Logger Logger;
};

} // namespace Qv::TestSupport
