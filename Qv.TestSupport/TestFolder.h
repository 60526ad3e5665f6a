#pragma once

#include "QtPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace Qv::TestSupport {

// Replaces a file's content (creating the file); false when it cannot be written.
inline bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

// A file's content, or nothing when it cannot be read.
inline std::optional<QByteArray> ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A scratch folder with small file helpers.
class TestFolder
{
public:
    QString Path(const QString &name) const { return m_Dir.filePath(name); }
    QString Root() const { return m_Dir.path(); }

    void Write(const QString &name, const QByteArray &bytes) const
    {
        WriteFileBytes(Path(name), bytes);
    }
    QByteArray Read(const QString &name) const
    {
        return ReadFileBytes(Path(name)).value_or("<missing>");
    }
    bool Exists(const QString &name) const { return QFile::exists(Path(name)); }
    // Every entry of the folder, sorted.
    QStringList Entries() const
    {
        return QDir(m_Dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QStringList TempFiles() const { return Entries().filter(QStringLiteral(".tmp")); }

private:
    QTemporaryDir m_Dir;
};

} // namespace Qv::TestSupport
