#pragma once

#include <Qv.Platform/HostPlatform.h>

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace Qv::TestSupport {

// A host system described by its fields, recording what is asked of it. Set it up before use;
// the records may be read from any thread.
class FakeHostPlatform final : public Platform::IHostPlatform
{
public:
    struct StartedProcess
    {
        QString Program;
        QStringList Arguments;
    };

    bool Windows = false;
    bool MacOS = false;
    std::int64_t ProcessId = 4242;
    std::optional<std::uint32_t> SessionId;
    QString Temp;
    // (key path, value name) -> text.
    std::map<std::pair<QString, QString>, QString> Registry;
    std::set<QString> Files;
    std::set<QString> Directories;
    // What StartDetached does; by default it succeeds with process id 9000 + the start's index.
    std::function<std::int64_t(const QString &, const QStringList &)> Start;

    bool IsWindows() const override { return Windows; }
    bool IsMacOS() const override { return MacOS; }
    std::int64_t CurrentProcessId() const override { return ProcessId; }
    std::optional<std::uint32_t> ProcessIdToSessionId(std::int64_t processId) const override;
    bool AllowSetForegroundWindow(std::int64_t processId) override;
    std::optional<QString> ReadRegistryString(const QString &keyPath,
                                              const QString &valueName) const override;
    bool FileExists(const QString &path) const override { return Files.count(path) > 0; }
    bool DirectoryExists(const QString &path) const override { return Directories.count(path) > 0; }
    QString TempPath() const override { return Temp; }
    std::int64_t StartDetached(const QString &program, const QStringList &arguments) override;

    std::vector<std::int64_t> ForegroundGrants() const;
    // How often the session id was asked for.
    int SessionQueries() const { return m_SessionQueries; }
    std::vector<StartedProcess> StartedProcesses() const;

private:
    mutable std::mutex m_Lock;
    std::vector<std::int64_t> m_ForegroundGrants;
    std::vector<StartedProcess> m_Started;
    mutable std::atomic<int> m_SessionQueries{0};
};

} // namespace Qv::TestSupport
