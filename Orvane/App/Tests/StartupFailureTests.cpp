#include <Orvane/App/App.h>
#include <Qv.Platform/Exceptions.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using Orvane::App::App;
using testing::HasSubstr;

TEST(StartupFailure, TheMessageNamesTheCause)
{
    const auto error = std::make_exception_ptr(
        Qv::Platform::IOError(QStringLiteral("Could not create the folder '/data/ZuZiva'.")));
    EXPECT_EQ(App::StartupFailureMessage(error),
              QStringLiteral("Orvane could not start:\r\nCould not create the folder "
                             "'/data/ZuZiva'."));
}

// The real program over a data folder where a file stands in the way of one of its folders:
// it says why on the standard error, logs what it can, and ends with a failure status instead
// of aborting. (Without a display no message box can be seen, so none is waited for.)
TEST(StartupFailure, AFileWhereAFolderMustBeEndsTheProgramCleanly)
{
    struct Case
    {
        const char *Blocked;
        bool Logged;
    };
    // Orvane holds the log itself, so only a blocked ZuZiva can be logged.
    const Case cases[] = {{"ZuZiva", true}, {"Orvane", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Blocked);
        QTemporaryDir data;
        const QString blocked = QDir(data.path()).filePath(QString::fromLatin1(c.Blocked));
        {
            QFile file(blocked);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORVANE_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(120000));

        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort, no signal";
        EXPECT_EQ(program.exitCode(), App::StartupFailedExitStatus);
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        EXPECT_THAT(errors.toStdString(), HasSubstr("Startup Error: Orvane could not start: "));
        EXPECT_THAT(
            errors.toStdString(),
            HasSubstr(
                QStringLiteral("Could not create the folder '%1'.").arg(blocked).toStdString()));
        EXPECT_THAT(errors.toStdString(), testing::Not(HasSubstr("terminate called")));

        QFile log(QDir(data.path()).filePath(QStringLiteral("Orvane/Logs/Orvane.log")));
        if (c.Logged) {
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(log.readAll());
            EXPECT_THAT(text.toStdString(), HasSubstr("[CRT] Orvane.App: Orvane could not start"));
            EXPECT_THAT(text.toStdString(), HasSubstr("Could not create the folder"));
        }
    }
}

} // namespace
