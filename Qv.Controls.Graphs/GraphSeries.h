/*
 * Describes one curve as a value that is cheap to copy and compare: texts are compared by content,
 * sample arrays by pointer. Equality and hash use the same ten fields and have to be changed
 * together.
 */
#pragma once

#include "AxisRange.h"
#include "SampleArray.h"

#include <QString>

#include <functional>
#include <optional>

namespace Qv::Controls::Graphs {

// One series: identity, colour and style keys with their legend texts, axis, samples.
// X is ascending and Y as long as X; both arrays compare by identity.
struct GraphSeries
{
    QString SeriesId;
    QString ColorKey;
    QString ColorLabel;
    QString StyleKey;
    QString StyleLabel;
    QString AxisId;
    SampleArrayPtr X;
    SampleArrayPtr Y;
    // The type is qualified because the member of the same name hides it inside the struct.
    std::optional<Graphs::WrapRange> WrapRange;
    std::optional<QString> SeriesLabel;

    // Arrays with equal contents but different addresses make two series unequal, so comparing
    // never walks the samples; a change made inside an array goes unseen.
    friend bool operator==(const GraphSeries &a, const GraphSeries &b)
    {
        return a.SeriesId == b.SeriesId && a.ColorKey == b.ColorKey && a.ColorLabel == b.ColorLabel
               && a.StyleKey == b.StyleKey && a.StyleLabel == b.StyleLabel && a.AxisId == b.AxisId
               && a.X == b.X && a.Y == b.Y && a.WrapRange == b.WrapRange
               && a.SeriesLabel == b.SeriesLabel;
    }

    // Looks at X alone; code that also reads Y has to check that array itself, as the hit tester
    // does.
    std::size_t Count() const noexcept { return X ? X->Size() : 0; }
};

inline size_t qHash(const GraphSeries &s, size_t seed = 0)
{
    size_t h = seed;
    for (const QString *t :
         {&s.SeriesId, &s.ColorKey, &s.ColorLabel, &s.StyleKey, &s.StyleLabel, &s.AxisId})
        h = Internal::HashCombine(h, qHash(*t));
    h = Internal::HashCombine(h, std::hash<const void *>()(s.X.get()));
    h = Internal::HashCombine(h, std::hash<const void *>()(s.Y.get()));
    // An absent optional feeds in a fixed 1, so each field still takes its turn in the hash.
    h = Internal::HashCombine(h, s.WrapRange ? qHash(*s.WrapRange) : 1);
    return Internal::HashCombine(h, s.SeriesLabel ? qHash(*s.SeriesLabel) : 1);
}

} // namespace Qv::Controls::Graphs
