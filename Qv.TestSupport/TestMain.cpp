// The one main() of every test program: a QApplication on the offscreen platform, fixed locale.
#include <QApplication>
#include <QLocale>

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The native ephemeris library lets this variable override the program's data folder.
    qunsetenv("SE_EPHE_PATH");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("OrvaneTests"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
