#include "EphemerisLifetime.h"

#include "Ephemeris.h"

#include <QCoreApplication>
#include <QDir>

namespace Qv::SwissEphemeris {

EphemerisDataCheck EphemerisLifetime::Initialize()
{
    return Initialize(QCoreApplication::applicationDirPath());
}

EphemerisDataCheck EphemerisLifetime::Initialize(const QString &baseFolder)
{
    // The library lets this variable override any path it is given, which would silently take
    // positions from other files (or the built-in ephemeris) while the check below reports the
    // program's own folder complete.
    qunsetenv("SE_EPHE_PATH");
    const QString folder = QDir(baseFolder).filePath(QStringLiteral("Ephemerides"));
    Ephemeris::Initialize(folder);
    return EphemerisDataCheck::Of(folder);
}

} // namespace Qv::SwissEphemeris
