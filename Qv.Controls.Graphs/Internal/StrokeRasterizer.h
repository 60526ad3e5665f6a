#pragma once

#include "ColumnCoverage.h"
#include "DashProfiles.h"
#include "StrokeSegments.h"

#include "../Layout/PolylineGeometry.h"

#include <QColor>
#include <QPen>
#include <QRectF>

#include <array>
#include <span>
#include <vector>

class QPainter;

namespace Qv::Controls::Graphs {
class ForkJoinPool;
} // namespace Qv::Controls::Graphs

namespace Qv::Controls::Graphs::Internal {

// Strokes x-monotone polylines (the decimated series) with a wide antialiased pen, round caps
// and joins, much faster than Qt's stroker on jagged data: per device-pixel column it takes the
// union of the stroke's vertical extents at three sub-column positions, fills the rows that all
// of them cover as one opaque run and blends the fractional rows at the ends. A column crossed
// by very many segments (dashes along dense data) sums their extents as a texture instead.
// Writes straight into a QImage when the painter allows it, else fills through the painter; a
// transform other than scale and translation, or a brush that is not a plain colour, falls back
// to Qt's stroke.
//
// Columns are independent, so with a pool the image is cut into vertical stripes drawn on its
// threads, each stripe every line in order: a pixel sees the lines in the same order as on one
// thread, and comes out the same.
class StrokeRasterizer final
{
public:
    // Without a pool, or with a pool of one thread, everything is drawn on the calling thread.
    explicit StrokeRasterizer(ForkJoinPool *pool = nullptr);
    ~StrokeRasterizer();
    StrokeRasterizer(const StrokeRasterizer &) = delete;
    StrokeRasterizer &operator=(const StrokeRasterizer &) = delete;

    void SetPool(ForkJoinPool *pool) noexcept { m_Pool = pool; }

    struct Line
    {
        const Layout::PolylineGeometry *Geometry;
        QPen Pen;
    };
    // Strokes the lines in order, each over those before it.
    void Stroke(QPainter &painter, std::span<const Line> lines, const QRectF &clip);
    void Stroke(QPainter &painter, const Layout::PolylineGeometry &geometry, const QPen &pen,
                const QRectF &clip);

private:
    class ImageSink;
    class PainterSink;
    // Pixels of one column of a line, kept to be written later: rows [Y0, Y1) in full
    // (Coverage Whole), or the one row Y0 at a coverage of 0 to 255.
    struct PixelRun
    {
        static constexpr quint32 Whole = 256;
        int X;
        int Y0;
        int Y1;
        quint32 Coverage;
    };
    // One line as device segments, ready for any column.
    struct Plan
    {
        StrokeSegmentBuilder Builder;
        double Radius = 0;
        QRectF Clip;
        QColor Colour;
        // Whether the segments' left and right ends both only grow, as along x-monotone lines.
        bool Ordered = true;
        int FirstColumn = 0;
        int EndColumn = 0;

        void Prepare(double radius, const QRectF &deviceClip);
    };
    // The column algorithms with the scratch of one thread, kept between frames, so painting
    // allocates nothing once warm.
    class Columns
    {
    public:
        template<class Sink>
        void Draw(Sink &sink, const Plan &plan, int fromColumn, int toColumn);
        // The lines in order over the columns [fromColumn, toColumn), straight into the image.
        void DrawStripe(DirectImageTarget &target, std::span<const Plan> plans, int fromColumn,
                        int toColumn);

    private:
        struct Interval
        {
            double Lo;
            double Hi;
        };
        void GatherSlices(std::vector<Interval> &runs, std::span<const StrokeSegment> segments,
                          double x, double radius, const QRectF &clip) const;
        template<class Sink>
        void RasterizeCrowdedColumn(Sink &sink, int column, std::span<const StrokeSegment> segments,
                                    double radius, const QRectF &clip);
        template<class Sink>
        void RasterizeCrowdedDashes(Sink &sink, const Plan &plan, int column, std::size_t first,
                                    std::span<const StrokeSegment> segments);
        static bool IsCrowdedWithDashes(const Plan &plan, std::span<const StrokeSegment> segments);
        template<class Sink>
        void RasterizeSubColumns(Sink &sink, int column, std::span<const StrokeSegment> segments,
                                 double radius, const QRectF &clip);

        RowCoverage m_Rows;
        std::array<std::vector<Interval>, 3> m_SubSamples;
        std::vector<StrokeSegment> m_Dashes;
        DashProfiles m_Profiles;
        // The columns Draw is drawing.
        int m_DrawFrom = 0;
        int m_DrawTo = 0;
        std::vector<RowSpan> m_Hidden;
        // Every row of those columns that lines drawn later hide, a bit each; a column's bits
        // count only once it has a span.
        std::vector<quint64> m_HiddenRows;
        std::vector<std::vector<PixelRun>> m_Kept;
    };

    bool StrokeDirect(QPainter &painter, std::span<const Line> lines, const QRectF &clip);
    void StrokeOne(QPainter &painter, const Line &line, const QRectF &clip);
    static void StrokeWithQt(QPainter &painter, const Layout::PolylineGeometry &geometry,
                             const QPen &pen, const QRectF &clip);
    Columns &ColumnsFor(int slot);
    int Threads() const noexcept;

    ForkJoinPool *m_Pool;
    std::vector<Plan> m_Plans;
    std::vector<Columns> m_Columns;
};

} // namespace Qv::Controls::Graphs::Internal
