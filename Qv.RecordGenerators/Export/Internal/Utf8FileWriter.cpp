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
    m_Buffer.append(text);
    if (m_Buffer.size() >= BufferChars)
        Flush();
}

void Utf8FileWriter::Flush()
{
    if (m_Buffer.isEmpty())
        return;
    const QByteArray bytes = m_Buffer.toUtf8();
    m_Buffer.clear();
    if (m_File.write(bytes) != bytes.size())
        Fail(m_File, "written");
}

void Utf8FileWriter::Close()
{
    Flush();
    if (!m_File.flush())
        Fail(m_File, "written");
    m_File.close();
    if (m_File.error() != QFileDevice::NoError)
        Fail(m_File, "written");
}

} // namespace Qv::RecordGenerators::Export::Internal
