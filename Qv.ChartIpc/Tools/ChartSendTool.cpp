// Sends a file to a chart-request socket the way the program sends a request, to watch a
// delivery by hand (with fake-veltram, or a Veltram listening on a socket path):
//     chart-send --socket PATH FILE [--timeout MS]
#include <Qv.ChartIpc/ChartIpcClient.h>
#include <Qv.ChartIpc/ChartRequestReader.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Ipc/LocalPipeConnector.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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

    QFile file(parser.positionalArguments().at(0));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s\n", qPrintable(file.errorString()));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    try {
        Qv::ChartIpc::ChartRequestReader::Read(bytes);
    } catch (const Qv::Platform::Exception &error) {
        std::fprintf(stderr, "Note: the file is not a chart request: %s\n", error.what());
    }

    const QFileInfo path(parser.value(socket));
    const Qv::ChartIpc::ChartIpcClient client(
        std::make_shared<Qv::Platform::Ipc::LocalPipeConnector>(path.absolutePath()));
    const std::chrono::milliseconds wait(parser.value(timeout).toInt());
    try {
        if (!client.TryDeliver(QString::fromUtf8(bytes), path.fileName(), wait, {},
                               [](std::optional<std::int64_t> server) {
                                   if (server)
                                       std::printf("Connected to process %lld.\n",
                                                   static_cast<long long>(*server));
                               })) {
            std::printf("No server of this user accepted within %lld ms.\n",
                        static_cast<long long>(wait.count()));
            return 1;
        }
    } catch (const std::exception &error) {
        std::printf("The delivery failed: %s\n", error.what());
        return 1;
    }
    std::printf("Delivered %lld bytes.\n", static_cast<long long>(bytes.size()));
    return 0;
}
