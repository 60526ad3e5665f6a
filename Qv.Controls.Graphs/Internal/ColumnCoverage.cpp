#include "ColumnCoverage.h"

#include <cstring>

namespace Qv::Controls::Graphs::Internal {

namespace {

// Rows a vector at a time, then one by one; the same multiply and add per row whatever the
// vector, so every width gives the same sums.
template<class Vector>
inline void AddScaled(float *out, const float *in, int count, float weight)
{
    constexpr int Width = static_cast<int>(sizeof(Vector) / sizeof(float));
    int y = 0;
    for (; y + Width <= count; y += Width) {
        Vector a, b;
        std::memcpy(&a, out + y, sizeof a);
        std::memcpy(&b, in + y, sizeof b);
        a += weight * b;
        std::memcpy(out + y, &a, sizeof a);
    }
    for (; y < count; ++y)
        out[y] += weight * in[y];
}

#if defined(__GNUC__)
using Float4 = float __attribute__((vector_size(16)));
using Float8 = float __attribute__((vector_size(32)));
#endif

#if defined(__GNUC__) && defined(__x86_64__)
// Eight rows at a time where the processor has the wider registers.
__attribute__((target("avx2"))) void AddScaledWide(float *out, const float *in, int count,
                                                   float weight)
{
    AddScaled<Float8>(out, in, count, weight);
}

bool HasWideRegisters()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

} // namespace

void AddScaledRows(float *out, const float *in, int count, float weight)
{
#if defined(__GNUC__) && defined(__x86_64__)
    if (HasWideRegisters()) {
        AddScaledWide(out, in, count, weight);
        return;
    }
#endif
#if defined(__GNUC__)
    AddScaled<Float4>(out, in, count, weight);
#else
    for (int y = 0; y < count; ++y)
        out[y] += weight * in[y];
#endif
}

} // namespace Qv::Controls::Graphs::Internal
