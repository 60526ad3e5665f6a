#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Qv::SwissEphemeris {

// Which of the core data files are missing from the data folder.
class EphemerisDataCheck final
{
public:
    EphemerisDataCheck(const QString &directory,
                       std::shared_ptr<const QStringList> missingCoreFiles);

    // The core files found missing from `directory`.
    static EphemerisDataCheck Of(const QString &directory);
    // The planet, Moon and asteroid files of every 600-year block of the supported dates, 18
    // names in all.
    static const QStringList &CoreFiles();

    const QString &Directory() const { return m_Directory; }
    // In the order of the core file list.
    const QStringList &MissingCoreFiles() const { return *m_MissingCoreFiles; }
    bool IsComplete() const { return m_MissingCoreFiles->isEmpty(); }

    // Empty when nothing is missing; else the folder, the missing names and what follows from
    // them, then `suffix`.
    QString Describe(const QString &suffix) const;
    QString ToString() const;

    // The same folder (ordinal) and the very same list of missing files.
    friend bool operator==(const EphemerisDataCheck &a, const EphemerisDataCheck &b)
    {
        return a.m_Directory == b.m_Directory && a.m_MissingCoreFiles == b.m_MissingCoreFiles;
    }

private:
    QString m_Directory;
    std::shared_ptr<const QStringList> m_MissingCoreFiles;
};

} // namespace Qv::SwissEphemeris
