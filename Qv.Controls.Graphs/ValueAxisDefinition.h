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

} // namespace Qv::Controls::Graphs
