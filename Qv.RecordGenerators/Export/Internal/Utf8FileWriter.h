#pragma once

#include <QByteArray>
#include <QFile>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace Qv::RecordGenerators::Export::Internal {

// Writes text to a new or truncated file as UTF-8 without byte-order mark, in binary mode, through
// a small buffer that text is encoded into as it is written. The file is flushed and closed on
// Close() and, without throwing, on destruction, so a failed export leaves what it wrote.
class Utf8FileWriter final
{
public:
    // Fails with IOError when the file cannot be created.
    explicit Utf8FileWriter(const QString &path);
    ~Utf8FileWriter();
    Utf8FileWriter(const Utf8FileWriter &) = delete;
    Utf8FileWriter &operator=(const Utf8FileWriter &) = delete;

    // Text that ends inside a surrogate pair continues it in the next call.
    void Write(QStringView text);
    void Write(QLatin1StringView text);
    // Fails with IOError when the rest cannot be written.
    void Close();

private:
    static constexpr qsizetype BufferChars = 1024;

    void Flush();

    QFile m_File;
    QByteArray m_Buffer;
    // A high surrogate the last call ended with, waiting for its low half.
    char16_t m_PendingHigh = 0;
};

} // namespace Qv::RecordGenerators::Export::Internal
