#pragma once

#include "IGraphValueFormatter.h"
#include "Internal/ValueSupport.h"

#include <QString>

#include <memory>
#include <optional>

namespace Qv::Controls::Graphs {

// One value axis: its id, title, default range, tick preferences and read-out format.
struct ValueAxisDefinition
{
    QString AxisId;
    QString Title;
    double Min = 0.0;
    double Max = 0.0;
    std::optional<double> PreferredStep;
    std::optional<QString> ValueSuffix;
    std::optional<double> EmphasisStep;
    bool EmphasizeZero = false;
    std::shared_ptr<const IGraphValueFormatter> ValueFormatter;

    friend bool operator==(const ValueAxisDefinition &a, const ValueAxisDefinition &b)
    {
        return a.AxisId == b.AxisId && a.Title == b.Title && Internal::SameDouble(a.Min, b.Min)
               && Internal::SameDouble(a.Max, b.Max)
               && Internal::SameOptional(a.PreferredStep, b.PreferredStep)
               && a.ValueSuffix == b.ValueSuffix
               && Internal::SameOptional(a.EmphasisStep, b.EmphasisStep)
               && a.EmphasizeZero == b.EmphasizeZero
               && Internal::SameInterface(a.ValueFormatter, b.ValueFormatter);
    }
};

// Formatters hash alike: their equality is their own, so only the values take part.
inline size_t qHash(const ValueAxisDefinition &a, size_t seed = 0)
{
    size_t h = Internal::HashCombine(seed, qHash(a.AxisId));
    h = Internal::HashCombine(h, qHash(a.Title));
    h = Internal::HashCombine(h, Internal::HashDouble(a.Min));
    h = Internal::HashCombine(h, Internal::HashDouble(a.Max));
    for (const auto &o : {a.PreferredStep, a.EmphasisStep})
        h = Internal::HashCombine(h, o ? Internal::HashDouble(*o) : 1);
    h = Internal::HashCombine(h, a.ValueSuffix ? qHash(*a.ValueSuffix) : 1);
    return Internal::HashCombine(h, a.EmphasizeZero ? 1 : 0);
}

} // namespace Qv::Controls::Graphs
