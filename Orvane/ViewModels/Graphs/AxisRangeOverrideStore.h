#pragma once

#include "IAxisRangeOverrideStore.h"

#include <Orvane.Core/AxisRange.h>
#include <Qv.Platform/Required.h>

#include <functional>
#include <map>

namespace Orvane::ViewModels::Graphs {

// Reads axis id text back into a study's key; false (with the default key) for a text that names
// no plotted metric.
template<typename TAxisId>
using TryParseAxisId = std::function<bool(const QString &text, TAxisId &axisId)>;

// A study's overrides keyed by its metric, offered to the graph by axis id text. Ranges the graph
// hands back under a name that is no plotted metric are dropped.
template<typename TAxisId>
class AxisRangeOverrideStore final : public IAxisRangeOverrideStore
{
public:
    using Map = std::map<TAxisId, Models::AxisRange>;

    // The study's overrides, their replacement, the axis id of a key and its reverse.
    AxisRangeOverrideStore(std::function<Map()> read, std::function<void(Map)> write,
                           std::function<QString(TAxisId)> format, TryParseAxisId<TAxisId> parse)
        : m_Read(Qv::Platform::Required(std::move(read), "read"))
        , m_Write(Qv::Platform::Required(std::move(write), "write"))
        , m_Format(Qv::Platform::Required(std::move(format), "format"))
        , m_Parse(Qv::Platform::Required(std::move(parse), "parse"))
    { }

    QHash<QString, Qv::Controls::Graphs::AxisRange> Read() const override
    {
        QHash<QString, Qv::Controls::Graphs::AxisRange> ranges;
        for (const auto &[key, range] : m_Read())
            ranges.insert(m_Format(key), Qv::Controls::Graphs::AxisRange{range.Min, range.Max});
        return ranges;
    }

    bool Replace(const Qv::Controls::Graphs::AxisRangeOverrides &ranges) override
    {
        Map proposed;
        if (ranges) {
            for (auto it = ranges->begin(); it != ranges->end(); ++it) {
                TAxisId key{};
                if (m_Parse(it.key(), key))
                    proposed[key] = Models::AxisRange(it.value().Min, it.value().Max);
            }
        }
        if (ContentEquals(m_Read(), proposed))
            return false;
        m_Write(std::move(proposed));
        return true;
    }

    // Same keys with the same ends, NaN equal to NaN.
    static bool ContentEquals(const Map &current, const Map &proposed)
    {
        if (current.size() != proposed.size())
            return false;
        for (const auto &[key, range] : proposed) {
            const auto found = current.find(key);
            if (found == current.end() || !(found->second == range))
                return false;
        }
        return true;
    }

private:
    std::function<Map()> m_Read;
    std::function<void(Map)> m_Write;
    std::function<QString(TAxisId)> m_Format;
    TryParseAxisId<TAxisId> m_Parse;
};

} // namespace Orvane::ViewModels::Graphs
