#include "Utf8FileWriter.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::RecordGenerators::Export::Internal {

namespace {

[[noreturn]] void Fail(const QFile &file, const char *what)
{
    throw Platform::IOError(QStringLiteral("The file '%1' could not be %2: %3")
                                .arg(file.fileName(), QLatin1String(what), file.errorString()));
}

} // namespace

Utf8FileWriter::Utf8FileWriter(const QString &path)
    : m_File(path)
{
    // No QIODevice::Text: line ends are written exactly as given.
    if (!m_File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail(m_File, "created");
    m_Buffer.reserve(BufferChars * 2);
}

Utf8FileWriter::~Utf8FileWriter()
{
    if (!m_File.isOpen())
        return;
    try {
        Flush();
    } catch (...) {
        // The failure that ended the export is the one reported.
    }
    m_File.close();
}

void Utf8FileWriter::Write(QStringView text)
{
    // At most three bytes a character, four a pair; the pair's first half was counted before.
    const qsizetype size = m_Buffer.size();
    m_Buffer.resize(size + 3 * (text.size() + 1));
    char *out = m_Buffer.data() + size;
    for (const QChar character : text) {
        const char16_t c = character.unicode();
        if (m_PendingHigh) {
            const char32_t high = m_PendingHigh;
            m_PendingHigh = 0;
            if (QChar::isLowSurrogate(c)) {
                const char32_t u = QChar::surrogateToUcs4(char16_t(high), c);
                *out++ = char(0xF0 | (u >> 18));
                *out++ = char(0x80 | ((u >> 12) & 0x3F));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
                continue;
            }
            // A lone half becomes '?', as in Qt's own conversion.
            *out++ = '?';
        }
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c)) {
            m_PendingHigh = c;
        } else if (QChar::isLowSurrogate(c)) {
            *out++ = '?';
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    m_Buffer.truncate(out - m_Buffer.data());
    if (m_Buffer.size() >= BufferChars)
        Flush();
}

void Utf8FileWriter::Write(QLatin1StringView text)
{
    // At most two bytes a character, and a '?' for a lone surrogate half before them.
    const qsizetype size = m_Buffer.size();
    m_Buffer.resize(size + 2 * text.size() + 1);
    char *out = m_Buffer.data() + size;
    if (m_PendingHigh) {
        m_PendingHigh = 0;
        *out++ = '?';
    }
    for (const char character : text) {
        const auto c = uchar(character);
        if (c < 0x80) {
            *out++ = char(c);
        } else {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    m_Buffer.truncate(out - m_Buffer.data());
    if (m_Buffer.size() >= BufferChars)
        Flush();
}

void Utf8FileWriter::Flush()
{
    if (m_Buffer.isEmpty())
        return;
    const qsizetype written = m_File.write(m_Buffer);
    const bool complete = written == m_Buffer.size();
    m_Buffer.resize(0);
    if (!complete)
        Fail(m_File, "written");
}

void Utf8FileWriter::Close()
{
    if (m_PendingHigh) {
        m_PendingHigh = 0;
        m_Buffer.append('?');
    }
    Flush();
    if (!m_File.flush())
        Fail(m_File, "written");
    m_File.close();
    if (m_File.error() != QFileDevice::NoError)
        Fail(m_File, "written");
}

} // namespace Qv::RecordGenerators::Export::Internal
