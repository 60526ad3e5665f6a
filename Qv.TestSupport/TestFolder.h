#pragma once

#include "QtPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Qv::TestSupport {

// A scratch folder with small file helpers.
class TestFolder
{
public:
    QString Path(const QString &name) const { return m_Dir.filePath(name); }
    QString Root() const { return m_Dir.path(); }

    void Write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    QByteArray Read(const QString &name) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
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
