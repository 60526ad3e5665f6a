// orvane: the program. Builds the services, opens the main window in the stored theme and runs
// until the main window closes. App (Orvane/App/App.h) is the composition root: BuildServices
// registers every service, a step per kind of service (Orvane/App/Registrations.h), and Start
// makes the window and runs the start-up steps.
#include <Orvane/App/App.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLoggingCategory>

#include <memory>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("ZuZiva"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The toolkit's own messages below Warning are of no use to a user.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    std::unique_ptr<Orvane::App::App> app;
    try {
        app = std::make_unique<Orvane::App::App>(Orvane::App::App::BuildServices());
        app->Start(arguments);
    } catch (...) {
        // A per-user folder that cannot be made, for one: said, not aborted on.
        return Orvane::App::App::ReportStartupFailure(std::current_exception(), std::move(app));
    }
    return QApplication::exec();
}
