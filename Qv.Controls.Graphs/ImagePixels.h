#pragma once

#include <QImage>
#include <QRect>

namespace Qv::Controls::Graphs {

class ForkJoinPool;

// Whole-image passes over 32-bit pixels, in bands of rows on the painting threads: at a pixel
// ratio of 2 a window's image is some 16 MB, which one thread takes milliseconds to write.
// Both write through constBits(), as the raster engine does, so an image a painter is open on
// is never detached from it.

// Sets every pixel of a 32-bit image to one value.
void FillPixels(QImage &image, quint32 pixel, ForkJoinPool *pool);

// Copies the pixels of from in source to target, from's top left going to to. The rectangle
// must lie inside both images and the two be of 32-bit formats.
void CopyPixels(const QImage &source, const QRect &from, QImage &target, QPoint to,
                ForkJoinPool *pool);

} // namespace Qv::Controls::Graphs
