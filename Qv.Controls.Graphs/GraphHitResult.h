/*
 * A plain value describing one hit: which series and axis it belongs to, the sample's index and
 * coordinates, and the texts to show for it. Equality, text form and hash cover the same eight
 * fields, so a new field has to be added to all three.
 */
#pragma once

#include "Internal/ValueSupport.h"

#include <QString>

namespace Qv::Controls::Graphs {

// The sample found under the pointer.
struct GraphHitResult
{
    QString SeriesId;
    QString ColorLabel;
    QString StyleLabel;
    QString AxisId;
    int SampleIndex = 0;
    double X = 0.0;
    double Y = 0.0;
    QString SeriesLabel;

    friend bool operator==(const GraphHitResult &a, const GraphHitResult &b)
    {
        return a.SeriesId == b.SeriesId && a.ColorLabel == b.ColorLabel
               && a.StyleLabel == b.StyleLabel && a.AxisId == b.AxisId
               && a.SampleIndex == b.SampleIndex && Internal::SameDouble(a.X, b.X)
               && Internal::SameDouble(a.Y, b.Y) && a.SeriesLabel == b.SeriesLabel;
    }

    // The eight texts go into a single arg() call, which replaces the markers in one pass; a label
    // that itself contains "%1" is therefore printed as it is.
    QString ToString() const
    {
        return QStringLiteral("GraphHitResult { SeriesId = %1, ColorLabel = %2, StyleLabel = %3, "
                              "AxisId = %4, SampleIndex = %5, X = %6, Y = %7, SeriesLabel = %8 }")
            .arg(SeriesId, ColorLabel, StyleLabel, AxisId, QString::number(SampleIndex),
                 Internal::DoubleText(X), Internal::DoubleText(Y), SeriesLabel);
    }
};

// Equal results must hash alike, so the doubles go through the helper from the same support header
// as the comparison used by operator==.
inline size_t qHash(const GraphHitResult &r, size_t seed = 0)
{
    size_t h = seed;
    for (const QString *s : {&r.SeriesId, &r.ColorLabel, &r.StyleLabel, &r.AxisId, &r.SeriesLabel})
        h = Internal::HashCombine(h, qHash(*s));
    h = Internal::HashCombine(h, static_cast<size_t>(r.SampleIndex));
    h = Internal::HashCombine(h, Internal::HashDouble(r.X));
    return Internal::HashCombine(h, Internal::HashDouble(r.Y));
}

} // namespace Qv::Controls::Graphs
