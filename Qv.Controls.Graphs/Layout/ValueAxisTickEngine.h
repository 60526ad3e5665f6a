#pragma once

#include "../Internal/ValueSupport.h"

#include <QString>

#include <optional>
#include <vector>

namespace Qv::Controls::Graphs::Layout {

// Round-number ticks of a value axis: labelled majors and unlabelled minors halfway between;
// a preferred step when it fits, else a fraction or multiple of the emphasis step, else the
// 1, 2, 2.5, 5 series.
class ValueAxisTickEngine final
{
public:
    ValueAxisTickEngine() = delete;

    struct ValueTick
    {
        double Value = 0.0;
        std::optional<QString> Label;

        friend bool operator==(const ValueTick &a, const ValueTick &b)
        {
            return Internal::SameDouble(a.Value, b.Value) && a.Label == b.Label;
        }
        QString ToString() const;
    };

    static std::vector<ValueTick> Generate(double min, double max, double heightPixels,
                                           std::optional<double> preferredStep,
                                           std::optional<double> emphasisStep);
    static double SelectStep(double min, double max, double heightPixels,
                             std::optional<double> preferredStep,
                             std::optional<double> emphasisStep);
    static bool IsEmphasized(double value, std::optional<double> emphasisStep, double min,
                             double max, bool emphasizeZero);
    // Decimals grow until the step is whole at that precision, at most 10.
    static int LabelDecimals(double step);
    static QString FormatLabel(double value, int decimals);
    static int MaxLabels(double heightPixels);
};

} // namespace Qv::Controls::Graphs::Layout
