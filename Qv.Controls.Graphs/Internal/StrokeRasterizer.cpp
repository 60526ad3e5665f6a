#include "StrokeRasterizer.h"

#include "../ForkJoinPool.h"
#include "DirectImageTarget.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Qv::Controls::Graphs::Internal {

namespace {

constexpr int SubSamples = 3;
// Stripes per thread: columns differ in cost, and more, narrower stripes even the load out.
constexpr int StripesPerThread = 4;
constexpr int MinStripeColumns = 8;
// Columns gathered at a time before their pixels are written, lines hiding lines before them.
constexpr int OcclusionColumns = 128;
// Points from which the lines are drawn on several threads.
constexpr std::size_t ParallelStrokePoints = 4096;
// Segments in one column beyond which it is drawn as a texture.
constexpr std::size_t CrowdedColumn = 24;
// Sub-columns whose run ends differ by less than this lie on one straight edge.
constexpr double StraightEdgeTolerance = 0.3;
// Qt's stroker slows down sharply on long self-overlapping outlines; short pieces keep it fast.
constexpr std::size_t QtStrokeChunk = 32;
constexpr double Inf = std::numeric_limits<double>::infinity();

// One segment of a crowded column: its vertical extent in the column, widened by its
// slope-dependent half thickness, by the share of the column's width it covers.
void AddCrowded(RowCoverage &rows, const StrokeSegment &seg, double left, double r,
                const QRectF &clip)
{
    const double right = left + 1.0;
    if (seg.MinX - r > right || seg.MaxX + r < left)
        return;
    double ya, yb, hw;
    if (seg.Dx == 0.0) {
        ya = std::min(seg.Y0, seg.Y1);
        yb = std::max(seg.Y0, seg.Y1);
        hw = r;
    } else {
        const double xa = std::max(seg.MinX, left - r);
        const double xb = std::min(seg.MaxX, right + r);
        const double y0 = seg.Y0 + (xa - seg.X0) * seg.Dy * seg.InvDx;
        const double y1 = seg.Y0 + (xb - seg.X0) * seg.Dy * seg.InvDx;
        ya = std::min(y0, y1);
        yb = std::max(y0, y1);
        hw = std::min(seg.RL * std::abs(seg.InvDx), 2.0 * r);
    }
    const double lo = std::max(ya - hw, clip.top());
    const double hi = std::min(yb + hw, clip.bottom());
    if (!(lo < hi))
        return;
    // A narrow segment (a vertical run) covers only its share of the column's width.
    const double weight = seg.MaxX - seg.MinX >= 1.0
                              ? 1.0
                              : std::min(1.0, Overlap(left, right, seg.MinX - r, seg.MaxX + r));
    rows.Add(lo, hi, weight);
}

} // namespace

// Sinks receive the covered rows of each device column: Opaque(x, y0, y1) and Partial(x, y, c),
// and tell the rows of a column that lines drawn later hide: Hidden(x) as one span,
// HidesAll(x, y0, y1) for any rows, and HiddenRows(x) as a bit per row (or null).
//
// Into the image: rows that lines drawn later cover with an opaque colour are left out, and a
// line that is not the first one drawn keeps the pixels it blends in a list, to be written once
// the lines before it are (see DrawStripe). Every such row is remembered, not only the one span the
// column's summing skips: the dashes of a line drawn over leave many short opaque runs, and the
// pixels under all of them would otherwise be written twice.
class StrokeRasterizer::ImageSink final
{
public:
    ImageSink(DirectImageTarget &target, const QColor &colour, std::span<RowSpan> hidden,
              std::span<quint64> hiddenRows, int firstColumn, std::vector<PixelRun> *kept)
        : m_Target(target)
        , m_Colour(qPremultiply(colour.rgba()))
        , m_Hides(colour.alpha() == 255)
        , m_Hidden(hidden)
        , m_HiddenRows(hiddenRows)
        , m_Words(hiddenRows.size() / hidden.size())
        , m_FirstColumn(firstColumn)
        , m_Kept(kept)
    { }

    // Words of hidden rows each column needs for rows [0, rowEnd).
    static std::size_t WordsFor(int rowEnd)
    {
        return static_cast<std::size_t>(std::max(rowEnd, 0) + 63) / 64;
    }

    RowSpan Hidden(int x) const { return m_Hidden[static_cast<std::size_t>(x - m_FirstColumn)]; }
    // The hidden rows of column x, a bit each from row 0; null while it has none.
    const quint64 *HiddenRows(int x) const
    {
        const RowSpan hidden = Hidden(x);
        return hidden.From < hidden.To ? RowsOf(x) : nullptr;
    }
    // Whether the rows [y0, y1) of column x are all hidden or outside the image.
    bool HidesAll(int x, int y0, int y1) const
    {
        y0 = std::max(y0, 0);
        y1 = std::min(y1, static_cast<int>(m_Words) * 64);
        if (y0 >= y1)
            return true;
        const RowSpan hidden = Hidden(x);
        return hidden.From < hidden.To && NextShown(RowsOf(x), y0, y1) >= y1;
    }

    void Opaque(int x, int y0, int y1)
    {
        RowSpan &hidden = m_Hidden[static_cast<std::size_t>(x - m_FirstColumn)];
        // Rows inside the span are hidden row by row too, and a column without a span has no
        // hidden rows: most runs need no look at the rows.
        if (y0 >= hidden.From && y1 <= hidden.To)
            return;
        if (hidden.From >= hidden.To)
            Put(x, y0, y1, PixelRun::Whole);
        else
            PutShown(x, y0, y1);
        if (!m_Hides)
            return;
        quint64 *rows = RowsOf(x);
        // One span per column: the union where they meet, else the longer. The first one
        // starts the column's rows, left as the column before had them until then.
        if (hidden.From >= hidden.To)
            std::fill(rows, rows + m_Words, quint64{0});
        HideRows(rows, y0, y1);
        WidenSpan(hidden, y0, y1);
    }
    // One span per column: the union where they meet, else the longer.
    static void WidenSpan(RowSpan &hidden, int y0, int y1)
    {
        if (hidden.From >= hidden.To)
            hidden = {y0, y1};
        else if (y0 <= hidden.To && y1 >= hidden.From)
            hidden = {std::min(hidden.From, y0), std::max(hidden.To, y1)};
        else if (y1 - y0 > hidden.To - hidden.From)
            hidden = {y0, y1};
    }
    struct Masks
    {
        // Rows covered in full, and rows covered at all, a bit each from the word's first row.
        quint64 Full = 0;
        quint64 Some = 0;
    };
    // The masks of count rows of coverage that start at bit shift of their word.
    static Masks Classify(const float *coverage, int count, int shift)
    {
        constexpr auto Full = static_cast<float>(DirectImageTarget::FullCoverage);
        Masks masks;
        int i = 0;
#if defined(__SSE2__)
        const __m128 full = _mm_set1_ps(Full);
        const __m128 zero = _mm_setzero_ps();
        // Sixteen rows at a time: the comparisons packed to a byte a row, one mask each.
        const auto packed = [](__m128 a, __m128 b, __m128 c, __m128 d) {
            const __m128i low = _mm_packs_epi32(_mm_castps_si128(a), _mm_castps_si128(b));
            const __m128i high = _mm_packs_epi32(_mm_castps_si128(c), _mm_castps_si128(d));
            return quint64(unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high))));
        };
        for (; i + 16 <= count; i += 16) {
            const __m128 a = _mm_loadu_ps(coverage + i);
            const __m128 b = _mm_loadu_ps(coverage + i + 4);
            const __m128 c = _mm_loadu_ps(coverage + i + 8);
            const __m128 d = _mm_loadu_ps(coverage + i + 12);
            masks.Full |= packed(_mm_cmpge_ps(a, full), _mm_cmpge_ps(b, full),
                                 _mm_cmpge_ps(c, full), _mm_cmpge_ps(d, full))
                          << (shift + i);
            masks.Some |= packed(_mm_cmpgt_ps(a, zero), _mm_cmpgt_ps(b, zero),
                                 _mm_cmpgt_ps(c, zero), _mm_cmpgt_ps(d, zero))
                          << (shift + i);
        }
        for (; i + 4 <= count; i += 4) {
            const __m128 v = _mm_loadu_ps(coverage + i);
            masks.Full |= quint64(unsigned(_mm_movemask_ps(_mm_cmpge_ps(v, full)))) << (shift + i);
            masks.Some |= quint64(unsigned(_mm_movemask_ps(_mm_cmpgt_ps(v, zero)))) << (shift + i);
        }
#endif
        for (; i < count; ++i) {
            masks.Full |= quint64(coverage[i] >= Full) << (shift + i);
            masks.Some |= quint64(coverage[i] > 0.0f) << (shift + i);
        }
        return masks;
    }
    // Puts the rows of one word that shown leaves: runs of full rows whole, other covered rows
    // blended by their coverage, which starts at bit shift of the word that starts at row base.
    void EmitShown(int x, int base, const float *coverage, int shift, const Masks &masks,
                   quint64 shown)
    {
        for (quint64 m = masks.Some & ~masks.Full & shown; m != 0; m &= m - 1) {
            const int bit = std::countr_zero(m);
            const float c = coverage[bit - shift];
            Put(x, base + bit, base + bit + 1,
                static_cast<quint32>(static_cast<double>(std::min(1.0f, c)) * 255.0 + 0.5));
        }
        for (quint64 m = masks.Full & shown; m != 0;) {
            const int bit = std::countr_zero(m);
            const int length = std::countr_one(m >> bit);
            Put(x, base + bit, base + bit + length, PixelRun::Whole);
            m &= bit + length >= 64 ? 0 : ~quint64{0} << (bit + length);
        }
    }
    void Partial(int x, int y, double coverage)
    {
        const RowSpan &hidden = m_Hidden[static_cast<std::size_t>(x - m_FirstColumn)];
        if (y >= hidden.From && y < hidden.To)
            return;
        if (hidden.From >= hidden.To || (RowsOf(x)[y >> 6] >> (y & 63) & 1) == 0)
            Put(x, y, y + 1, static_cast<quint32>(coverage * 255.0 + 0.5));
    }

    // The covered rows [firstRow, firstRow + count) of column x, their coverage from rows on,
    // which is cleared: as Opaque for every run of fully covered rows and Partial for every
    // other covered row, 64 rows at a time. Rows that lines drawn later hide are passed over,
    // a word of them without a look; the pixels are the same.
    void EmitCoverage(int x, float *rows, int firstRow, int count)
    {
        RowSpan &span = m_Hidden[static_cast<std::size_t>(x - m_FirstColumn)];
        // Rows hidden by the lines drawn later; this line's own runs are added as it goes.
        const bool hadHidden = span.From < span.To;
        quint64 *bits = RowsOf(x);
        bool bitsValid = hadHidden;
        const int end = firstRow + count;
        int runStart = -1;
        for (int word = firstRow >> 6; word <= (end - 1) >> 6; ++word) {
            const int base = word * 64;
            const int from = std::max(firstRow, base);
            const int to = std::min(end, base + 64);
            float *coverage = rows + (from - firstRow);
            const quint64 hidden = hadHidden ? bits[word] : 0;
            Masks masks;
            if (hidden == ~quint64{0}) {
                std::fill(coverage, coverage + (to - from), 0.0f);
            } else {
                masks = Classify(coverage, to - from, from - base);
                EmitShown(x, base, coverage, from - base, masks, ~hidden);
                std::fill(coverage, coverage + (to - from), 0.0f);
            }
            if (!m_Hides)
                continue;
            if (masks.Full != 0) {
                if (!bitsValid)
                    std::fill(bits, bits + m_Words, quint64{0});
                bitsValid = true;
                bits[word] |= masks.Full;
            }
            // The span grows as Opaque's runs grow it, over rows hidden before as well: they
            // are hidden all the same.
            const quint64 covered
                = (masks.Full | hidden) & (~quint64{0} << (from - base))
                  & (to - base == 64 ? ~quint64{0} : ~(~quint64{0} << (to - base)));
            for (int y = from; y < to;) {
                if (runStart < 0) {
                    const quint64 ahead = covered >> (y - base);
                    if (ahead == 0)
                        break;
                    y += std::countr_zero(ahead);
                    runStart = y;
                }
                y = std::min(to, y + std::countr_one(covered >> (y - base)));
                if (y < to || to < base + 64 || to == end) {
                    WidenSpan(span, runStart, y);
                    runStart = -1;
                }
            }
        }
    }

    // Writes the pixels a sink kept, in the colour of its line.
    static void Write(DirectImageTarget &target, const QColor &colour,
                      const std::vector<PixelRun> &runs)
    {
        const quint32 premultiplied = qPremultiply(colour.rgba());
        for (const PixelRun &run : runs) {
            if (run.Coverage == PixelRun::Whole)
                target.FillColumn(run.X, run.Y0, run.Y1, premultiplied);
            else
                target.Blend(run.X, run.Y0, premultiplied, run.Coverage);
        }
    }

private:
    quint64 *RowsOf(int x) const
    {
        return m_HiddenRows.data() + static_cast<std::size_t>(x - m_FirstColumn) * m_Words;
    }
    // The first row in [y, to) that is not hidden, or to.
    static int NextShown(const quint64 *rows, int y, int to)
    {
        while (y < to) {
            const quint64 shown = ~rows[y >> 6] & (~quint64{0} << (y & 63));
            if (shown != 0)
                return std::min(to, (y & ~63) + std::countr_zero(shown));
            y = (y & ~63) + 64;
        }
        return to;
    }
    // The first row in [y, to) that is hidden, or to.
    static int NextHidden(const quint64 *rows, int y, int to)
    {
        while (y < to) {
            const quint64 hidden = rows[y >> 6] & (~quint64{0} << (y & 63));
            if (hidden != 0)
                return std::min(to, (y & ~63) + std::countr_zero(hidden));
            y = (y & ~63) + 64;
        }
        return to;
    }
    // Puts the rows of [y0, y1) that are not hidden, in full.
    void PutShown(int x, int y0, int y1)
    {
        const quint64 *rows = RowsOf(x);
        const int word = y0 >> 6;
        if (word == (y1 - 1) >> 6) {
            // Dashes leave short runs, mostly within one word: all of it shown or all hidden.
            const quint64 run
                = (~quint64{0} << (y0 & 63)) & (~quint64{0} >> (63 - ((y1 - 1) & 63)));
            const quint64 covered = rows[word] & run;
            if (covered == 0) {
                Put(x, y0, y1, PixelRun::Whole);
                return;
            }
            if (covered == run)
                return;
        }
        for (int y = NextShown(rows, y0, y1); y < y1;) {
            const int end = NextHidden(rows, y, y1);
            Put(x, y, end, PixelRun::Whole);
            y = NextShown(rows, end, y1);
        }
    }
    static void HideRows(quint64 *rows, int from, int to)
    {
        if (from >= to)
            return;
        const int first = from >> 6;
        const int last = (to - 1) >> 6;
        const quint64 head = ~quint64{0} << (from & 63);
        const quint64 tail = ~quint64{0} >> (63 - ((to - 1) & 63));
        if (first == last) {
            rows[first] |= head & tail;
            return;
        }
        rows[first] |= head;
        for (int w = first + 1; w < last; ++w)
            rows[w] = ~quint64{0};
        rows[last] |= tail;
    }
    // An opaque line's full rows go straight into the image even when its pixels are kept: the
    // lines before it leave those rows out, and the lines after it either leave them out too or
    // blend over them, later.
    Q_ALWAYS_INLINE void Put(int x, int y0, int y1, quint32 coverage)
    {
        if (coverage == PixelRun::Whole && (!m_Kept || m_Hides))
            m_Target.FillColumn(x, y0, y1, m_Colour);
        else if (m_Kept)
            m_Kept->push_back({x, y0, y1, coverage});
        else
            m_Target.Blend(x, y0, m_Colour, coverage);
    }

    DirectImageTarget &m_Target;
    quint32 m_Colour;
    bool m_Hides;
    std::span<RowSpan> m_Hidden;
    std::span<quint64> m_HiddenRows;
    std::size_t m_Words;
    int m_FirstColumn;
    std::vector<PixelRun> *m_Kept;
};

class StrokeRasterizer::PainterSink final
{
public:
    PainterSink(QPainter &painter, const QColor &colour)
        : m_Painter(painter)
        , m_Colour(colour)
    { }

    static RowSpan Hidden(int) { return {}; }
    static bool HidesAll(int, int, int) { return false; }
    static const quint64 *HiddenRows(int) { return nullptr; }
    void Opaque(int x, int y0, int y1) { m_Painter.fillRect(QRect(x, y0, 1, y1 - y0), m_Colour); }
    void Partial(int x, int y, double coverage)
    {
        QColor c = m_Colour;
        c.setAlphaF(static_cast<float>(m_Colour.alphaF() * std::clamp(coverage, 0.0, 1.0)));
        m_Painter.fillRect(QRect(x, y, 1, 1), c);
    }

private:
    QPainter &m_Painter;
    QColor m_Colour;
};

void StrokeRasterizer::StrokeWithQt(QPainter &painter, const Layout::PolylineGeometry &geometry,
                                    const QPen &pen, const QRectF &clip)
{
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t f = 0; f < geometry.FigureCount(); ++f) {
        const auto figure = geometry.Figure(f);
        for (std::size_t i = 0; i + 1 < figure.size(); i += QtStrokeChunk - 1) {
            const std::size_t count = std::min(QtStrokeChunk, figure.size() - i);
            painter.drawPolyline(figure.data() + i, static_cast<int>(count));
        }
    }
    painter.restore();
}

// The union of the stroke's slices at one sub-column position, as sorted disjoint runs.
void StrokeRasterizer::Columns::GatherSlices(std::vector<Interval> &list,
                                             std::span<const StrokeSegment> segments, double x,
                                             double r, const QRectF &clip) const
{
    list.clear();
    if (x < clip.left() || x > clip.right())
        return;
    const double r2 = r * r;
    // The segments come ordered by their left end. A joint's cap is the same circle for the
    // segments on either side, and the union takes it once.
    const StrokeSegment *before = nullptr;
    for (const StrokeSegment &seg : segments) {
        if (seg.MinX - r > x)
            break;
        const bool startCap = before == nullptr || before->X1 != seg.X0 || before->Y1 != seg.Y0;
        before = &seg;
        if (seg.MaxX + r < x)
            continue;
        double lo, hi;
        if (!CapsuleSlice(seg, x, r, r2, startCap, lo, hi))
            continue;
        lo = std::max(lo, clip.top());
        hi = std::min(hi, clip.bottom());
        if (!(lo < hi))
            continue;
        // Neighbouring segments share a joint, so a slice usually extends the last run.
        if (!list.empty() && lo <= list.back().Hi && hi >= list.back().Lo) {
            list.back().Lo = std::min(list.back().Lo, lo);
            list.back().Hi = std::max(list.back().Hi, hi);
        } else {
            list.push_back({lo, hi});
        }
    }
    if (list.size() <= 1)
        return;
    // Runs along one stretch arrive in order, up or down; only a mix needs sorting.
    const auto byLo = [](const Interval &a, const Interval &b) {
        return a.Lo < b.Lo;
    };
    if (std::is_sorted(list.rbegin(), list.rend(), byLo))
        std::reverse(list.begin(), list.end());
    else if (!std::is_sorted(list.begin(), list.end(), byLo))
        std::sort(list.begin(), list.end(), byLo);
    std::size_t out = 0;
    for (std::size_t k = 1; k < list.size(); ++k) {
        if (list[k].Lo <= list[out].Hi)
            list[out].Hi = std::max(list[out].Hi, list[k].Hi);
        else
            list[++out] = list[k];
    }
    list.resize(out + 1);
}

// A column crossed by many segments (dense data, dashes along it) is a texture: each segment's
// vertical extent in the column, widened by its slope-dependent half thickness, is summed into
// the rows, where slicing every sub-column would cost a slice per segment each.
template<class Sink>
void StrokeRasterizer::Columns::RasterizeCrowdedColumn(Sink &sink, int column,
                                                       std::span<const StrokeSegment> segments,
                                                       double r, const QRectF &clip)
{
    const int rowMin = static_cast<int>(std::floor(clip.top()));
    const int rows = static_cast<int>(std::ceil(clip.bottom())) - rowMin;
    if (rows <= 0)
        return;
    m_Rows.Reset(rowMin, rows);
    for (const StrokeSegment &seg : segments)
        AddCrowded(m_Rows, seg, column, r, clip);
    m_Rows.Emit(sink, column);
}

// Whether the dashes of the segments reaching a column would crowd it, from their length in it.
bool StrokeRasterizer::Columns::IsCrowdedWithDashes(const Plan &plan,
                                                    std::span<const StrokeSegment> segments)
{
    const double r = plan.Radius;
    const double reach = 1.0 + 2 * r;
    double length = 0;
    for (const StrokeSegment &seg : segments) {
        const double run = std::abs(seg.X1 - seg.X0);
        length += run > reach ? seg.Length * reach / run : seg.Length;
    }
    const double perPeriod = static_cast<double>(plan.Builder.Dashes().size());
    return length / plan.Builder.Period() * perPeriod > static_cast<double>(CrowdedColumn);
}

// A column crowded with dashes: each steep segment adds its shared profile, by the share of the
// column its stroke covers; any other segment adds its dashes one by one.
template<class Sink>
void StrokeRasterizer::Columns::RasterizeCrowdedDashes(Sink &sink, const Plan &plan, int column,
                                                       std::size_t first,
                                                       std::span<const StrokeSegment> segments)
{
    const double r = plan.Radius;
    const QRectF &clip = plan.Clip;
    const double left = column;
    const double right = left + 1.0;
    const int rowMin = static_cast<int>(std::floor(clip.top()));
    const int rows = static_cast<int>(std::ceil(clip.bottom())) - rowMin;
    if (rows <= 0)
        return;
    m_Rows.Reset(rowMin, rows);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const StrokeSegment &seg = segments[i];
        if (seg.MinX - r > right || seg.MaxX + r < left)
            continue;
        // The rows of the part of the segment within the stroke's reach of the column.
        double ya = std::min(seg.Y0, seg.Y1), yb = std::max(seg.Y0, seg.Y1);
        if (seg.X1 != seg.X0) {
            const double slope = (seg.Y1 - seg.Y0) / (seg.X1 - seg.X0);
            const double y0 = seg.Y0 + (std::max(seg.MinX, left - r) - seg.X0) * slope;
            const double y1 = seg.Y0 + (std::min(seg.MaxX, right + r) - seg.X0) * slope;
            ya = std::min(y0, y1);
            yb = std::max(y0, y1);
        }
        if (!DashProfiles::Applies(seg)) {
            // Its dashes lie within those rows widened by at most twice the radius (and a row
            // more, for the rounding of the dashes' own ends).
            const int reachFrom = static_cast<int>(std::floor(ya - 2 * r)) - 1;
            const int reachTo = static_cast<int>(std::floor(yb + 2 * r)) + 2;
            if (m_Rows.Hides(reachFrom, reachTo) || sink.HidesAll(column, reachFrom, reachTo))
                continue;
            m_Dashes.clear();
            plan.Builder.CutDashes(segments.subspan(i, 1), left - r, right + r, m_Dashes);
            for (StrokeSegment &dash : m_Dashes) {
                dash.Prepare(r);
                AddCrowded(m_Rows, dash, left, r, clip);
            }
            continue;
        }
        // Its profile adds only to those rows: where later lines hide them all, it is not built.
        const int rowFrom = FloorToInt(ya);
        const int rowTo = CeilToInt(yb);
        if (m_Rows.Hides(rowFrom, rowTo) || sink.HidesAll(column, rowFrom, rowTo))
            continue;
        // Rows that all the columns its stroke reaches hide need not be in its profile.
        const auto hiddenRows = [&] {
            int from = std::numeric_limits<int>::min();
            int to = std::numeric_limits<int>::max();
            const int reachTo = std::min(FloorToInt(seg.MaxX + r), m_DrawTo - 1);
            for (int x = std::max(CeilToInt(seg.MinX - r - 1.0), m_DrawFrom);
                 x <= reachTo && from < to; ++x) {
                const RowSpan hidden = sink.Hidden(x);
                from = std::max(from, hidden.From);
                to = std::min(to, hidden.To);
            }
            return std::pair(from, std::max(from, to));
        };
        const DashProfiles::Profile &profile = m_Profiles.Of(first + i, seg, hiddenRows);
        const double weight = std::min(1.0, Overlap(left, right, seg.MinX - r, seg.MaxX + r));
        m_Rows.AddRows(profile.Rows(), profile.FirstRow, profile.Count, rowFrom, rowTo,
                       static_cast<float>(weight));
    }
    m_Rows.Emit(sink, column);
}

template<class Sink>
void StrokeRasterizer::Columns::RasterizeSubColumns(Sink &sink, int column,
                                                    std::span<const StrokeSegment> segments,
                                                    double r, const QRectF &clip)
{
    const double left = column;
    auto &lists = m_SubSamples;
    // The outer sub-columns first: where both see one run with nearly the same ends, the inner
    // ones lie between them (the edges are straight within a column).
    GatherSlices(lists[0], segments, left + 0.5 / SubSamples, r, clip);
    GatherSlices(lists[SubSamples - 1], segments, left + (SubSamples - 0.5) / SubSamples, r, clip);
    const auto &first = lists[0];
    const auto &last = lists[SubSamples - 1];
    if (first.size() == 1 && last.size() == 1
        && std::abs(first[0].Lo - last[0].Lo) < StraightEdgeTolerance
        && std::abs(first[0].Hi - last[0].Hi) < StraightEdgeTolerance) {
        for (int s = 1; s < SubSamples - 1; ++s) {
            const double t = static_cast<double>(s) / (SubSamples - 1);
            lists[s].assign(1, Interval{first[0].Lo + (last[0].Lo - first[0].Lo) * t,
                                        first[0].Hi + (last[0].Hi - first[0].Hi) * t});
        }
    } else {
        for (int s = 1; s < SubSamples - 1; ++s)
            GatherSlices(lists[s], segments, left + (s + 0.5) / SubSamples, r, clip);
    }

    bool multiple = false;
    bool allCovered = true;
    bool anyCover = false;
    double minLo = Inf, maxHi = -Inf, innerLo = -Inf, innerHi = Inf;
    for (const auto &list : lists) {
        if (list.empty()) {
            allCovered = false;
            continue;
        }
        anyCover = true;
        multiple = multiple || list.size() > 1;
        minLo = std::min(minLo, list.front().Lo);
        maxHi = std::max(maxHi, list.back().Hi);
        innerLo = std::max(innerLo, list.front().Lo);
        innerHi = std::min(innerHi, list.front().Hi);
    }
    if (!anyCover)
        return;
    const int rowMin = static_cast<int>(std::floor(clip.top()));
    const int rowEnd = static_cast<int>(std::ceil(clip.bottom()));
    const int rowFrom = std::max(rowMin, static_cast<int>(std::floor(minLo)));
    const int rowTo = std::min(rowEnd, static_cast<int>(std::ceil(maxHi)));
    if (rowTo <= rowFrom)
        return;

    if (multiple || !allCovered) {
        // Several runs in a column (dashes along a vertical stretch) or a column the line only
        // partly crosses: sum each sub-column's runs into the rows.
        m_Rows.Reset(rowFrom, rowTo - rowFrom);
        for (const auto &list : lists)
            for (const Interval &run : list)
                m_Rows.Add(run.Lo, run.Hi, 1.0 / SubSamples);
        m_Rows.Emit(sink, column);
        return;
    }

    // One run per sub-column: the rows all of them cover are one opaque fill, the few rows at
    // either end are blended by their coverage.
    const auto coverage = [&](int y) {
        double sum = 0;
        for (const auto &list : lists)
            sum += Overlap(y, y + 1.0, list[0].Lo, list[0].Hi);
        return sum / SubSamples;
    };
    int opaqueFrom = std::max(rowFrom, static_cast<int>(std::ceil(innerLo)));
    int opaqueTo = std::min(rowTo, static_cast<int>(std::floor(innerHi)));
    if (opaqueTo <= opaqueFrom)
        opaqueFrom = opaqueTo = rowTo;
    for (int y = rowFrom; y < opaqueFrom; ++y)
        sink.Partial(column, y, coverage(y));
    if (opaqueFrom < opaqueTo)
        sink.Opaque(column, opaqueFrom, opaqueTo);
    for (int y = opaqueTo; y < rowTo; ++y)
        sink.Partial(column, y, coverage(y));
}

void StrokeRasterizer::Plan::Prepare(double radius, const QRectF &deviceClip)
{
    Radius = radius;
    Clip = deviceClip;
    FirstColumn = EndColumn = 0;
    std::vector<StrokeSegment> &segments = Builder.Segments();
    if (segments.empty() || deviceClip.isEmpty())
        return;
    // Segments of x-monotone polylines come ordered by x; anything else is ordered here.
    Ordered = true;
    for (std::size_t i = 1; i < segments.size() && Ordered; ++i)
        Ordered
            = segments[i - 1].MinX <= segments[i].MinX && segments[i - 1].MaxX <= segments[i].MaxX;
    if (!Ordered) {
        std::sort(segments.begin(), segments.end(),
                  [](const StrokeSegment &a, const StrokeSegment &b) { return a.MinX < b.MinX; });
    }
    double spanMin = Inf, spanMax = -Inf;
    for (StrokeSegment &s : segments) {
        s.Prepare(radius);
        spanMin = std::min(spanMin, s.MinX);
        spanMax = std::max(spanMax, s.MaxX);
    }
    FirstColumn = static_cast<int>(std::floor(std::max(deviceClip.left(), spanMin - radius)));
    EndColumn = static_cast<int>(std::ceil(std::min(deviceClip.right(), spanMax + radius)));
}

template<class Sink>
void StrokeRasterizer::Columns::Draw(Sink &sink, const Plan &plan, int fromColumn, int toColumn)
{
    fromColumn = std::max(fromColumn, plan.FirstColumn);
    toColumn = std::min(toColumn, plan.EndColumn);
    if (fromColumn >= toColumn)
        return;
    const std::vector<StrokeSegment> &segments = plan.Builder.Segments();
    const double r = plan.Radius;
    const QRectF &clip = plan.Clip;
    const bool dashed = plan.Builder.IsDashed();
    m_DrawFrom = fromColumn;
    m_DrawTo = toColumn;
    if (dashed)
        m_Profiles.Begin(plan.Builder.Dashes(), plan.Builder.Period(), r);
    // The segments that can reach the current column: those before the window end left of it,
    // those after begin right of it. A stripe finds its first window as the walk from the
    // first column would have left it.
    std::size_t windowStart = 0, windowEnd = 0;
    if (plan.Ordered) {
        const double left = fromColumn;
        windowStart = static_cast<std::size_t>(
            std::partition_point(segments.begin(), segments.end(),
                                 [&](const StrokeSegment &s) { return s.MaxX + r < left; })
            - segments.begin());
    }
    for (int column = fromColumn; column < toColumn; ++column) {
        const double left = column;
        while (windowStart < segments.size() && segments[windowStart].MaxX + r < left)
            ++windowStart;
        windowEnd = std::max(windowEnd, windowStart);
        while (windowEnd < segments.size() && segments[windowEnd].MinX - r <= left + 1.0)
            ++windowEnd;
        std::span<const StrokeSegment> reaching(segments.data() + windowStart,
                                                windowEnd - windowStart);
        m_Rows.Hide(sink.Hidden(column));
        if (dashed) {
            m_Profiles.DropBefore(windowStart);
            if (IsCrowdedWithDashes(plan, reaching)) {
                RasterizeCrowdedDashes(sink, plan, column, windowStart, reaching);
                continue;
            }
            m_Dashes.clear();
            plan.Builder.CutDashes(reaching, left - r, left + 1.0 + r, m_Dashes);
            for (StrokeSegment &dash : m_Dashes)
                dash.Prepare(r);
            // A line running leftwards cuts its dashes from right to left.
            const auto byLeft = [](const StrokeSegment &a, const StrokeSegment &b) {
                return a.MinX < b.MinX;
            };
            if (!std::is_sorted(m_Dashes.begin(), m_Dashes.end(), byLeft))
                std::sort(m_Dashes.begin(), m_Dashes.end(), byLeft);
            reaching = m_Dashes;
        }
        if (reaching.size() > CrowdedColumn)
            RasterizeCrowdedColumn(sink, column, reaching, r, clip);
        else
            RasterizeSubColumns(sink, column, reaching, r, clip);
    }
}

// Lines drawn later hide what they cover with an opaque colour, and dense series cover much of
// each other. So the columns are gathered from the last line to the first, each line leaving out
// the rows the lines after it cover opaquely, and written from the first line to the last: each
// pixel is still written by the lines in order, and ends as it would have. A few columns at a
// time, so the pixels kept stay few.
void StrokeRasterizer::Columns::DrawStripe(DirectImageTarget &target, std::span<const Plan> plans,
                                           int fromColumn, int toColumn)
{
    int first = std::numeric_limits<int>::max(), end = std::numeric_limits<int>::min();
    for (const Plan &plan : plans) {
        if (plan.FirstColumn < plan.EndColumn) {
            first = std::min(first, plan.FirstColumn);
            end = std::max(end, plan.EndColumn);
        }
    }
    fromColumn = std::max(fromColumn, first);
    toColumn = std::min(toColumn, end);
    if (m_Kept.size() < plans.size())
        m_Kept.resize(plans.size());
    const std::size_t words
        = ImageSink::WordsFor(static_cast<int>(std::ceil(target.DeviceClip().bottom())));
    for (int from = fromColumn; from < toColumn; from += OcclusionColumns) {
        const int to = std::min(toColumn, from + OcclusionColumns);
        m_Hidden.assign(static_cast<std::size_t>(to - from), RowSpan{});
        // A column's hidden rows are cleared when it gets its span.
        if (m_HiddenRows.size() < static_cast<std::size_t>(to - from) * words)
            m_HiddenRows.resize(static_cast<std::size_t>(to - from) * words);
        for (std::size_t k = plans.size(); k-- > 0;) {
            // The first line is written at once: the lines after it are kept.
            std::vector<PixelRun> *kept = k == 0 ? nullptr : &m_Kept[k];
            if (kept)
                kept->clear();
            ImageSink sink(target, plans[k].Colour, m_Hidden, m_HiddenRows, from, kept);
            Draw(sink, plans[k], from, to);
        }
        for (std::size_t k = 1; k < plans.size(); ++k)
            ImageSink::Write(target, plans[k].Colour, m_Kept[k]);
    }
}

StrokeRasterizer::StrokeRasterizer(ForkJoinPool *pool)
    : m_Pool(pool)
{ }

StrokeRasterizer::~StrokeRasterizer() = default;

int StrokeRasterizer::Threads() const noexcept
{
    return m_Pool ? m_Pool->Threads() : 1;
}

StrokeRasterizer::Columns &StrokeRasterizer::ColumnsFor(int slot)
{
    return m_Columns[static_cast<std::size_t>(slot)];
}

namespace {

bool IsDrawable(const QPen &pen)
{
    return pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush && pen.widthF() > 0.0;
}

} // namespace

// Every line straight into the image, in stripes on the pool's threads; false (nothing drawn)
// when the painter or a pen does not allow it.
bool StrokeRasterizer::StrokeDirect(QPainter &painter, std::span<const Line> lines,
                                    const QRectF &clip)
{
    for (const Line &line : lines)
        if (IsDrawable(line.Pen) && line.Pen.brush().style() != Qt::SolidPattern)
            return false;
    auto target = DirectImageTarget::For(painter);
    if (!target)
        return false;
    const QTransform &toDevice = target->ToDevice();
    if (std::abs(toDevice.m11() - toDevice.m22()) >= 1e-9)
        return false;
    const QRectF deviceClip = toDevice.mapRect(clip).intersected(target->DeviceClip());
    if (m_Plans.size() < lines.size())
        m_Plans.resize(lines.size());
    m_Columns.resize(static_cast<std::size_t>(Threads()));
    const auto build = [&](std::size_t i, int) {
        Plan &plan = m_Plans[i];
        const Line &line = lines[i];
        if (!line.Geometry || line.Geometry->FigureCount() == 0 || !IsDrawable(line.Pen)) {
            plan.Builder.Segments().clear();
            plan.FirstColumn = plan.EndColumn = 0;
            return;
        }
        const double deviceWidth = line.Pen.widthF() * toDevice.m11();
        plan.Builder.Build(*line.Geometry, toDevice, line.Pen, deviceWidth, deviceClip);
        plan.Colour = line.Pen.color();
        plan.Prepare(deviceWidth * 0.5, deviceClip);
    };
    int first = std::numeric_limits<int>::max(), end = std::numeric_limits<int>::min();
    const auto plans = std::span(m_Plans).first(lines.size());
    const auto stripe = [&](int from, int to, int slot) {
        ColumnsFor(slot).DrawStripe(*target, plans, from, to);
    };
    std::size_t points = 0;
    for (const Line &line : lines)
        points += line.Geometry ? line.Geometry->Points().size() : 0;
    // Waking threads costs more than a few short lines take.
    if (Threads() == 1 || points < ParallelStrokePoints) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            build(i, 0);
        stripe(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
        return true;
    }
    m_Pool->Run(lines.size(), build);
    for (const Plan &plan : plans) {
        if (plan.FirstColumn < plan.EndColumn) {
            first = std::min(first, plan.FirstColumn);
            end = std::max(end, plan.EndColumn);
        }
    }
    if (first >= end)
        return true;
    const int width = end - first;
    const int stripes = std::clamp(width / MinStripeColumns, 1, Threads() * StripesPerThread);
    m_Pool->Run(static_cast<std::size_t>(stripes), [&](std::size_t k, int slot) {
        const int index = static_cast<int>(k);
        stripe(first + width * index / stripes, first + width * (index + 1) / stripes, slot);
    });
    return true;
}

// One line through the painter's own fills, or Qt's stroke.
void StrokeRasterizer::StrokeOne(QPainter &painter, const Line &line, const QRectF &clip)
{
    if (!line.Geometry || line.Geometry->FigureCount() == 0 || !IsDrawable(line.Pen))
        return;
    const QPen &pen = line.Pen;
    if (pen.brush().style() != Qt::SolidPattern) {
        StrokeWithQt(painter, *line.Geometry, pen, clip);
        return;
    }
    // Any other raster target with a plain scale: the same spans, filled through the painter.
    const QTransform toDevice = painter.deviceTransform();
    QPaintEngine *engine = painter.paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    if (!raster || toDevice.type() > QTransform::TxScale || !(toDevice.m11() > 0)
        || std::abs(toDevice.m11() - toDevice.m22()) > 1e-9) {
        StrokeWithQt(painter, *line.Geometry, pen, clip);
        return;
    }
    const double deviceWidth = pen.widthF() * toDevice.m11();
    QPaintDevice *device = painter.device();
    const double dpr = device->devicePixelRatioF();
    QRectF deviceClip = toDevice.mapRect(clip).intersected(
        QRectF(0, 0, device->width() * dpr, device->height() * dpr));
    if (painter.hasClipping())
        deviceClip = deviceClip.intersected(toDevice.mapRect(painter.clipBoundingRect()));
    if (m_Plans.empty())
        m_Plans.resize(1);
    m_Columns.resize(std::max<std::size_t>(m_Columns.size(), 1));
    Plan &plan = m_Plans.front();
    plan.Builder.Build(*line.Geometry, toDevice, pen, deviceWidth, deviceClip);
    plan.Prepare(deviceWidth * 0.5, deviceClip);
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
    painter.setRenderHint(QPainter::Antialiasing, false);
    PainterSink sink(painter, pen.color());
    ColumnsFor(0).Draw(sink, plan, plan.FirstColumn, plan.EndColumn);
    painter.restore();
}

void StrokeRasterizer::Stroke(QPainter &painter, std::span<const Line> lines, const QRectF &clip)
{
    if (lines.empty() || StrokeDirect(painter, lines, clip))
        return;
    // A pen that is not a plain colour: each line by itself, in order.
    for (const Line &line : lines)
        if (lines.size() == 1 || !StrokeDirect(painter, std::span(&line, 1), clip))
            StrokeOne(painter, line, clip);
}

void StrokeRasterizer::Stroke(QPainter &painter, const Layout::PolylineGeometry &geometry,
                              const QPen &pen, const QRectF &clip)
{
    const Line line{&geometry, pen};
    Stroke(painter, std::span(&line, 1), clip);
}

} // namespace Qv::Controls::Graphs::Internal
