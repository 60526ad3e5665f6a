// Sends a file to a chart-request socket the way the program sends a request, to watch a
// delivery by hand (with fake-veltram, or a Veltram listening on a socket path):
//     chart-send --socket PATH FILE [--timeout MS]
#include <Qv.ChartIpc/ChartRequestReader.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/FileSystem.h>
#include <Qv.Platform/Ipc/LocalPipeConnector.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sends FILE as one chart request."));
    parser.addHelpOption();
    const QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("The socket's path."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("How long to wait for the server (300)."),
                                     QStringLiteral("MS"), QStringLiteral("300"));
    parser.addOptions({socket, timeout});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The request to send."));
    parser.process(app);
    if (!parser.isSet(socket) || parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    // Read as the program reads a workspace file: a regular file only (a named pipe or a device
    // is refused without waiting on it) and no larger than any request the reader takes.
    QByteArray bytes;
    try {
        namespace FileSystem = Qv::Platform::FileSystem;
        bytes = FileSystem::ReadToEnd(
            *FileSystem::OpenForReading(parser.positionalArguments().at(0),
                                        qint64(Qv::ChartIpc::ChartRequestReader::MaxInputBytes)));
    } catch (const Qv::Platform::Exception &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 2;
    }
    try {
        Qv::ChartIpc::ChartRequestReader::Read(bytes);
    } catch (const Qv::Platform::Exception &error) {
        std::fprintf(stderr, "Note: the file is not a chart request: %s\n", error.what());
    }

    // The connection is made as the program's client makes it, through the same connector, so
    // that what stopped it can be told: a refusal, a server of another user, or no server in
    // time.
    const QFileInfo path(parser.value(socket));
    Qv::Platform::Ipc::LocalPipeConnector connector(path.absolutePath());
    const std::chrono::milliseconds wait(parser.value(timeout).toInt());
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [start] {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
    };
    try {
        const auto connection = connector.Connect(path.fileName(), wait, {});
        if (const auto server = connection->ServerProcessId())
            std::printf("Connected to process %lld after %lld ms.\n",
                        static_cast<long long>(*server), elapsedMs());
        connection->WriteAll(bytes, {});
    } catch (const Qv::Platform::TimeoutError &) {
        std::printf("No server of this user accepted within %lld ms.\n",
                    static_cast<long long>(wait.count()));
        return 1;
    } catch (const std::exception &error) {
        std::printf("Not delivered after %lld ms: %s\n", elapsedMs(), error.what());
        return 1;
    }
    std::printf("Delivered %lld bytes.\n", static_cast<long long>(bytes.size()));
    return 0;
}
