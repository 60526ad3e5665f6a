#include "FakeHostPlatform.h"

namespace Qv::TestSupport {

std::optional<std::uint32_t> FakeHostPlatform::ProcessIdToSessionId(std::int64_t processId) const
{
    ++m_SessionQueries;
    return processId == ProcessId ? SessionId : std::nullopt;
}

bool FakeHostPlatform::AllowSetForegroundWindow(std::int64_t processId)
{
    std::lock_guard guard(m_Lock);
    m_ForegroundGrants.push_back(processId);
    return Windows;
}

std::optional<QString> FakeHostPlatform::ReadRegistryString(const QString &keyPath,
                                                            const QString &valueName) const
{
    const auto it = Registry.find({keyPath, valueName});
    if (it == Registry.end())
        return std::nullopt;
    return it->second;
}

std::int64_t FakeHostPlatform::StartDetached(const QString &program, const QStringList &arguments)
{
    std::int64_t index = 0;
    {
        std::lock_guard guard(m_Lock);
        index = std::int64_t(m_Started.size());
        m_Started.push_back({program, arguments});
    }
    return Start ? Start(program, arguments) : 9000 + index;
}

std::vector<std::int64_t> FakeHostPlatform::ForegroundGrants() const
{
    std::lock_guard guard(m_Lock);
    return m_ForegroundGrants;
}

std::vector<FakeHostPlatform::StartedProcess> FakeHostPlatform::StartedProcesses() const
{
    std::lock_guard guard(m_Lock);
    return m_Started;
}

} // namespace Qv::TestSupport
