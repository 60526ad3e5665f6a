// Serves a chart-request socket as a stand-in for Veltram and prints what arrives, to watch a
// delivery by hand:
//     fake-veltram --socket PATH [--mode read|close|never-read] [--appear-after MS]
#include <Qv.ChartIpc/ChartRequestReader.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/FakeVeltramServer.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Turns the options into a server's Options, starts the server and stays in the event loop while
// OnMessage numbers, prints and tries to parse each message. The options go to the server's
// constructor, so they are filled in before it. Exit code 2 means wrong usage, 1 that the server
// did not listen in time.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints each chart request sent to PATH."));
    parser.addHelpOption();
    const QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("The socket's path."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("read (default), close (on accept) or "
                                                 "never-read."),
                                  QStringLiteral("MODE"), QStringLiteral("read"));
    const QCommandLineOption appearAfter(QStringLiteral("appear-after"),
                                         QStringLiteral("Open the socket only after MS."),
                                         QStringLiteral("MS"), QStringLiteral("0"));
    parser.addOptions({socket, mode, appearAfter});
    parser.process(app);
    // showHelp ends the process, so the code below can count on a path.
    if (!parser.isSet(socket))
        parser.showHelp(2);

    using Server = Qv::TestSupport::FakeVeltramServer;
    Server::Options options;
    const QString modeName = parser.value(mode);
    // Without --mode the value is the default "read", which takes none of the branches and leaves
    // Behavior as Options sets it.
    if (modeName == QLatin1String("close"))
        options.Behavior = Server::Mode::CloseOnAccept;
    else if (modeName == QLatin1String("never-read"))
        options.Behavior = Server::Mode::AcceptAndNeverRead;
    else if (modeName != QLatin1String("read"))
        parser.showHelp(2);
    options.AppearAfter = std::chrono::milliseconds(parser.value(appearAfter).toInt());
    options.OnMessage = [count = 0](const QByteArray &message) mutable {
        // The size is that of the whole message, while %s stops at the first zero byte.
        std::printf("Message %d, %lld bytes:\n%s\n", ++count,
                    static_cast<long long>(message.size()), message.constData());
        // A message the reader rejects is reported, and the tool goes on to the next one.
        try {
            const auto envelope = Qv::ChartIpc::ChartRequestReader::Read(message);
            std::printf("Reads as: %s\n", qPrintable(envelope.ToString()));
        } catch (const Qv::Platform::Exception &error) {
            std::printf("Not a chart request: %s\n", error.what());
        }
        // A redirected stdout is buffered in blocks; the flush shows each message at once.
        std::fflush(stdout);
    };

    const Server server(parser.value(socket), options);
    // The wait covers the chosen delay and 5 s more: with --appear-after 2000 it is up to 7 s.
    if (!server.WaitUntilListening(options.AppearAfter + std::chrono::seconds(5))) {
        std::fprintf(stderr, "Cannot listen: %s\n", qPrintable(server.ErrorText()));
        return 1;
    }
    std::printf("Listening on %s (Ctrl+C ends).\n", qPrintable(parser.value(socket)));
    std::fflush(stdout);
    return app.exec();
}
