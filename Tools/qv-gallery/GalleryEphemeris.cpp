#include "GalleryEphemeris.h"

#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QCoreApplication>
#include <QDir>

namespace Qv::Tools::Gallery {

void StartEphemeris()
{
    // The pool refuses a second start.
    if (SwissEphemeris::SwissEphemerisThreadPool::IsInitialized())
        return;
    SwissEphemeris::Ephemeris::Initialize(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
    SwissEphemeris::SwissEphemerisThreadPool::InitializeAsync(2).waitForFinished();
}

} // namespace Qv::Tools::Gallery
