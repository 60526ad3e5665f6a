/*
 * Compares a fixed list of data file names with a folder's contents and words the result for
 * display. Of() keeps the missing names in a shared list, so copies of a check compare equal while
 * two separate runs of Of() do not, even with the same findings.
 */
#include "EphemerisDataCheck.h"

#include "DateBounds.h"
#include "EphemerisFileBlocks.h"

#include <QDir>
#include <QFileInfo>

namespace Qv::SwissEphemeris {

// A null list becomes an empty one, meaning nothing is missing, because the accessors dereference
// the pointer without a test.
EphemerisDataCheck::EphemerisDataCheck(const QString &directory,
                                       std::shared_ptr<const QStringList> missingCoreFiles)
    : m_Directory(directory)
    , m_MissingCoreFiles(missingCoreFiles ? std::move(missingCoreFiles)
                                          : std::make_shared<const QStringList>())
{ }

const QStringList &EphemerisDataCheck::CoreFiles()
{
    static const QStringList names = [] {
        const int first = EphemerisFileBlocks::BlockOf(DateBounds::Min().Year());
        const int last = EphemerisFileBlocks::BlockOf(DateBounds::Max().Year());
        QStringList result;
        for (const char *prefix : {"sepl", "semo", "seas"}) {
            // The name carries the block's first year in hundreds, padded to two digits: 1800
            // gives sepl_18.se1 and 600 gives sepl_06.se1.
            for (int start = first; start <= last; start += EphemerisFileBlocks::YearsPerBlock)
                result << QStringLiteral("%1_%2.se1")
                              .arg(QLatin1String(prefix))
                              .arg(start / 100, 2, 10, QLatin1Char('0'));
        }
        return result;
    }();
    return names;
}

EphemerisDataCheck EphemerisDataCheck::Of(const QString &directory)
{
    const QDir dir(directory);
    auto missing = std::make_shared<QStringList>();
    for (const QString &name : CoreFiles()) {
        // Only presence is tested, not content; a folder with that name counts as missing.
        if (!QFileInfo(dir.filePath(name)).isFile())
            missing->append(name);
    }
    return EphemerisDataCheck(directory, std::move(missing));
}

QString EphemerisDataCheck::Describe(const QString &suffix) const
{
    if (IsComplete())
        return QString();
    return QStringLiteral("These Swiss Ephemeris data files are missing from '") + m_Directory
           + QStringLiteral("': ") + m_MissingCoreFiles->join(QStringLiteral(", "))
           + QStringLiteral(". Positions for the years they cover are calculated from the "
                            "built-in Moshier ephemeris instead, which is less precise. ")
           + suffix;
}

QString EphemerisDataCheck::ToString() const
{
    // The three-argument arg() substitutes in one pass, so a "%2" inside the folder name stays as
    // it is.
    return QStringLiteral("EphemerisDataCheck { Directory = %1, MissingCoreFiles = [%2], "
                          "IsComplete = %3 }")
        .arg(m_Directory, m_MissingCoreFiles->join(QStringLiteral(", ")),
             IsComplete() ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace Qv::SwissEphemeris
