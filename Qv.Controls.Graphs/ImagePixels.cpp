/*
 * Fills and copies 32-bit pixels row by row, splitting large passes among threads. Both functions
 * fetch raw pointers and strides first, then give InBands a function that handles a range of rows.
 * The bands don't overlap, so they write without locks, and the pool's Run returns only when they
 * are done, which keeps the captured references valid.
 */
#include "ImagePixels.h"

#include "ForkJoinPool.h"

#include <algorithm>
#include <cstring>

namespace Qv::Controls::Graphs {

namespace {

// Below this many pixels a pass is quicker than waking threads.
constexpr qsizetype ParallelPixels = 256 * 1024;
// Sets how finely rows are divided; fewer than 32 rows make a single band.
constexpr int MinBandRows = 16;

// Calls rows(from, to) over [0, count) rows, in bands on the pool when the pass is large.
template<class Rows>
void InBands(int count, qsizetype rowPixels, ForkJoinPool *pool, const Rows &rows)
{
    if (count <= 0)
        return;
    const int threads = pool ? pool->Threads() : 1;
    // A null pool means one thread and so never reaches pool->Run. Up to two bands per thread let
    // a thread that finishes early take another.
    const int bands = threads > 1 && count * rowPixels >= ParallelPixels
                          ? std::clamp(count / MinBandRows, 1, threads * 2)
                          : 1;
    if (bands == 1) {
        rows(0, count);
        return;
    }
    pool->Run(static_cast<std::size_t>(bands), [&](std::size_t k, int) {
        const int band = static_cast<int>(k);
        // Each band ends where the next begins, whatever the remainder: 100 rows in 6 bands split
        // at 16, 33, 50, 66 and 83.
        rows(count * band / bands, count * (band + 1) / bands);
    });
}

uchar *WritableBits(QImage &image)
{
    return const_cast<uchar *>(image.constBits());
}

} // namespace

void FillPixels(QImage &image, quint32 pixel, ForkJoinPool *pool)
{
    uchar *bits = WritableBits(image);
    const qsizetype stride = image.bytesPerLine();
    const int width = image.width();
    InBands(image.height(), width, pool, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            // Rows are found by the stride in bytes, as an image's rows may be longer than its
            // pixels need.
            auto *row = reinterpret_cast<quint32 *>(bits + y * stride);
            std::fill(row, row + width, pixel);
        }
    });
}

void CopyPixels(const QImage &source, const QRect &from, QImage &target, QPoint to,
                ForkJoinPool *pool)
{
    const uchar *in = source.constBits();
    uchar *out = WritableBits(target);
    const qsizetype inStride = source.bytesPerLine();
    const qsizetype outStride = target.bytesPerLine();
    const auto bytes = static_cast<std::size_t>(from.width()) * sizeof(quint32);
    InBands(from.height(), from.width(), pool, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            // memcpy needs separate memory, so the two rectangles must not overlap if both images
            // share one buffer.
            std::memcpy(out + (to.y() + y) * outStride + to.x() * qsizetype(sizeof(quint32)),
                        in + (from.y() + y) * inStride + from.x() * qsizetype(sizeof(quint32)),
                        bytes);
        }
    });
}

} // namespace Qv::Controls::Graphs
