#pragma once

#include "AxisRange.h"
#include "EquatableDictionary.h"
#include "ValueAxisDefinition.h"

#include <QString>

#include <memory>

namespace Qv::Controls::Graphs {

using AxisRangeDictionary = EquatableDictionary<QString, AxisRange>;
using AxisRangeOverrides = std::shared_ptr<const AxisRangeDictionary>;

// The visible window: a time range and per-axis value-range overrides.
class GraphViewport final
{
public:
    GraphViewport();
    // Absent or empty overrides become the one shared empty dictionary.
    GraphViewport(double timeMin, double timeMax, AxisRangeOverrides overrides = nullptr);
    // Wraps the hash without copying it (implicit sharing).
    GraphViewport(double timeMin, double timeMax, const QHash<QString, AxisRange> &overrides);

    double TimeMin() const noexcept { return m_TimeMin; }
    double TimeMax() const noexcept { return m_TimeMax; }
    double TimeSpanDays() const noexcept { return m_TimeMax - m_TimeMin; }
    const AxisRangeOverrides &ValueAxisRanges() const noexcept { return m_ValueAxisRanges; }

    AxisRange EffectiveRange(const ValueAxisDefinition &axis) const;
    GraphViewport WithAxisRange(const QString &axisId, const AxisRange &range) const;
    // This same viewport (sharing its overrides) when the axis has no override.
    GraphViewport WithoutAxisRange(const QString &axisId) const;
    // The same overrides over another time window.
    GraphViewport WithTimes(double timeMin, double timeMax) const;

    static const AxisRangeOverrides &EmptyOverrides();

    friend bool operator==(const GraphViewport &a, const GraphViewport &b)
    {
        return Internal::SameDouble(a.m_TimeMin, b.m_TimeMin)
               && Internal::SameDouble(a.m_TimeMax, b.m_TimeMax)
               && SameDictionary(a.m_ValueAxisRanges, b.m_ValueAxisRanges);
    }

    size_t Hash() const;
    QString ToString() const;

private:
    double m_TimeMin = 0.0;
    double m_TimeMax = 0.0;
    AxisRangeOverrides m_ValueAxisRanges;
};

inline size_t qHash(const GraphViewport &v, size_t seed = 0)
{
    return Internal::HashCombine(seed, v.Hash());
}

} // namespace Qv::Controls::Graphs
