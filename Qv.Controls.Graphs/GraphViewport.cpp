/*
 * An immutable-style window: the With... methods build a new viewport and leave the current one as
 * it was. The constructors swap missing or empty overrides for one shared empty dictionary, which
 * lets the other methods use the pointer without a null test. Changing an override copies the
 * hash, while changing only the times shares the dictionary.
 */
#include "GraphViewport.h"

namespace Qv::Controls::Graphs {

const AxisRangeOverrides &GraphViewport::EmptyOverrides()
{
    // A local static is built on first use, so viewports created during another file's static
    // initialisation find it ready.
    static const AxisRangeOverrides s_Empty = std::make_shared<const AxisRangeDictionary>();
    return s_Empty;
}

GraphViewport::GraphViewport()
    : m_ValueAxisRanges(EmptyOverrides())
{ }

GraphViewport::GraphViewport(double timeMin, double timeMax, AxisRangeOverrides overrides)
    : m_TimeMin(timeMin)
    , m_TimeMax(timeMax)
    , m_ValueAxisRanges(overrides && overrides->Count() > 0 ? std::move(overrides)
                                                            : EmptyOverrides())
{ }

GraphViewport::GraphViewport(double timeMin, double timeMax,
                             const QHash<QString, AxisRange> &overrides)
    : GraphViewport(timeMin, timeMax,
                    overrides.isEmpty() ? nullptr
                                        : std::make_shared<const AxisRangeDictionary>(overrides))
{ }

AxisRange GraphViewport::EffectiveRange(const ValueAxisDefinition &axis) const
{
    // An override replaces both limits together; otherwise the axis definition supplies both.
    if (const AxisRange *found = m_ValueAxisRanges->Find(axis.AxisId))
        return *found;
    return {axis.Min, axis.Max};
}

GraphViewport GraphViewport::WithAxisRange(const QString &axisId, const AxisRange &range) const
{
    QHash<QString, AxisRange> copy = m_ValueAxisRanges->Items();
    // Until detached, the copy shares storage with the dictionary; the insert has to land in this
    // copy alone, as other viewports may hold the old one.
    copy.detach();
    copy.insert(axisId, range);
    return GraphViewport(m_TimeMin, m_TimeMax, copy);
}

GraphViewport GraphViewport::WithoutAxisRange(const QString &axisId) const
{
    if (!m_ValueAxisRanges->ContainsKey(axisId))
        return *this;
    QHash<QString, AxisRange> copy = m_ValueAxisRanges->Items();
    copy.remove(axisId);
    // If the removed override was the last, the constructor sees an empty hash and returns to the
    // shared empty dictionary.
    return GraphViewport(m_TimeMin, m_TimeMax, copy);
}

GraphViewport GraphViewport::WithTimes(double timeMin, double timeMax) const
{
    return GraphViewport(timeMin, timeMax, m_ValueAxisRanges);
}

size_t GraphViewport::Hash() const
{
    size_t h
        = Internal::HashCombine(Internal::HashDouble(m_TimeMin), Internal::HashDouble(m_TimeMax));
    return Internal::HashCombine(h, m_ValueAxisRanges->Hash());
}

QString GraphViewport::ToString() const
{
    // The overrides appear only as a fixed word, so two viewports that differ just in them print
    // the same text.
    return QStringLiteral("GraphViewport { TimeMin = %1, TimeMax = %2, ValueAxisRanges = "
                          "EquatableDictionary, TimeSpanDays = %3 }")
        .arg(Internal::DoubleText(m_TimeMin), Internal::DoubleText(m_TimeMax),
             Internal::DoubleText(TimeSpanDays()));
}

} // namespace Qv::Controls::Graphs
