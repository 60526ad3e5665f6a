// The one main() of every test program: a QApplication on the offscreen platform unless the
// caller chose one, a fixed locale, and the fixed time-zone lookup.
#include "FixedTimeZoneLookup.h"

#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

#include <QApplication>
#include <QLocale>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The native ephemeris library lets this variable override the program's data folder.
    qunsetenv("SE_EPHE_PATH");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Reading the real zone boundaries costs up to a second per process. Every place gets the
    // zone the real data gives the built-in default location (New York), so studies built from
    // the defaults stay real; tests about real zones opt back in (ScopedDefaultTimeZoneLookup).
    Qv::Platform::SetDefaultTimeZoneLookup(
        std::make_shared<Qv::TestSupport::FixedTimeZoneLookup>(QStringLiteral("America/New_York")));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("OrvaneTests"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
