// orvane: the program. Builds the services, opens the main window in the stored theme and runs
// until the main window closes.
#include <Orvane/App/App.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("ZuZiva"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The toolkit's own messages below Warning are of no use to a user.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    Orvane::App::App app(Orvane::App::App::BuildServices());
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    app.Start(arguments);
    return QApplication::exec();
}
