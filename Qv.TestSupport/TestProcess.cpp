#include "TestProcess.h"

#include "FixedTimeZoneLookup.h"

#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

#include <QLocale>

#include <gmock/gmock.h>

namespace Qv::TestSupport {

void PrepareTestProcess()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The native ephemeris library lets this variable override the program's data folder.
    qunsetenv("SE_EPHE_PATH");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Reading the real zone boundaries costs up to a second per process. Every place gets the
    // zone the real data gives the built-in default location (New York), so studies built from
    // the defaults stay real; tests about real zones opt back in (ScopedDefaultTimeZoneLookup).
    Platform::SetDefaultTimeZoneLookup(
        std::make_shared<FixedTimeZoneLookup>(QStringLiteral("America/New_York")));
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneTests"));
}

int RunAllTests(int &argc, char **argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace Qv::TestSupport
