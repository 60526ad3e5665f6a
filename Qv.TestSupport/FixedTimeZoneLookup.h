#pragma once

#include <Qv.Platform/TimeZones/ITimeZoneLookup.h>

#include <atomic>
#include <optional>

namespace Qv::TestSupport {

// Answers every place with one zone, or with none (as a lookup without its data does, giving
// "Etc/GMT+5" as the stand-in), and counts the questions.
class FixedTimeZoneLookup final : public Qv::Platform::ITimeZoneLookup
{
public:
    explicit FixedTimeZoneLookup(std::optional<QString> answer = QStringLiteral("Test/Zone"))
        : m_Answer(std::move(answer))
    { }

    std::optional<QString> FindTimeZoneId(double, double) const noexcept override
    {
        ++Calls;
        return m_Answer;
    }
    QString TimeZoneIdAt(double, double) const noexcept override
    {
        ++Calls;
        return m_Answer.value_or(QStringLiteral("Etc/GMT+5"));
    }

    mutable std::atomic<int> Calls = 0;

private:
    std::optional<QString> m_Answer;
};

} // namespace Qv::TestSupport
