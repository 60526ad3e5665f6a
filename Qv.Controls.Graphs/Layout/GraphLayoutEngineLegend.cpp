/*
 * Turns the series into legend entries, counts the rows they need and places their marks and
 * labels. BuildLegendEntries comes first, its list goes to CountLegendRows, and BuildLegend takes
 * the same list and that count. Entries run left to right and wrap, both passes measuring with
 * EntryWidth so that they break at the same entries. A label too wide for a whole row is cut with
 * an ellipsis, and the cut text is kept for the next layout.
 */
#include "GraphLayoutEngine.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace Qv::Controls::Graphs::Layout {

namespace {

constexpr double RowCentre = GraphLayoutEngine::LegendRowPitch / 2;
// BuildLegend centres the swatch with a literal 5, half of this size, so the two must change
// together.
constexpr double Swatch = 10;
constexpr double LineSample = 26;
constexpr double MarkGap = 4;
constexpr double EntryGap = 18;
const QString Ellipsis = QStringLiteral("\u2026");

} // namespace

GraphLayoutEngine::LegendEntries
GraphLayoutEngine::BuildLegendEntries(const GraphData &data, const GraphAppearance &appearance,
                                      const ITextShaper &shaper)
{
    const auto shape = [&](const QString &label) {
        return shaper.Shape(label, appearance.FontFamily, appearance.LegendFontSize,
                            appearance.LegendTextBrush);
    };
    // Separate lists put all swatches before the line samples, whatever the order of the series.
    LegendEntries colours;
    LegendEntries styles;
    QSet<QString> colourKeys;
    QSet<QString> styleKeys;
    for (const GraphSeries &series : data.SeriesItems()) {
        // The first series with a key supplies the label and brush, and later ones are skipped
        // even if their label differs. Keys A, B, A give two swatches.
        if (!colourKeys.contains(series.ColorKey)) {
            colourKeys.insert(series.ColorKey);
            colours.push_back(std::make_shared<const LegendEntryPlan>(
                LegendEntryPlan{series.ColorLabel, shape(series.ColorLabel),
                                appearance.SeriesBrushFor(series.ColorKey), std::nullopt}));
        }
        if (!styleKeys.contains(series.StyleKey)) {
            styleKeys.insert(series.StyleKey);
            // Drawn in the legend text brush, not a series colour, because one style may be shared
            // by series of several colours.
            QPen pen(appearance.LegendTextBrush, appearance.SeriesStrokeThickness, Qt::SolidLine,
                     Qt::RoundCap, Qt::MiterJoin);
            pen.setMiterLimit(10);
            GraphAppearance::ApplyDashStyle(pen, appearance.DashStyleFor(series.StyleKey));
            styles.push_back(std::make_shared<const LegendEntryPlan>(
                LegendEntryPlan{series.StyleLabel, shape(series.StyleLabel), std::nullopt, pen}));
        }
    }
    // A single style tells no series apart, so samples appear from two styles on. Three colours
    // with one style give three entries, with two styles five.
    if (styles.size() >= 2)
        colours.insert(colours.end(), styles.begin(), styles.end());
    return colours;
}

double GraphLayoutEngine::MarkWidth(const LegendEntryPlan &entry)
{
    return entry.SwatchFill ? Swatch : LineSample;
}

double GraphLayoutEngine::EntryWidth(const LegendEntryPlan &entry)
{
    return MarkWidth(entry) + MarkGap + entry.Text->Width();
}

int GraphLayoutEngine::CountLegendRows(const LegendEntries &entries, double width)
{
    // The negated test also turns away a NaN width. Zero rows then makes BuildLegend return no
    // legend.
    if (entries.empty() || !(width > 0.0))
        return 0;
    int rows = 1;
    double used = 0;
    for (const LegendEntryPtr &entry : entries) {
        const double w = EntryWidth(*entry);
        // The first entry of a row stays there however wide it is, so no row is left empty. With
        // width 200 and three entries of 74, the second ends at 92 + 74 = 166 and fits, while the
        // third would end at 184 + 74 = 258 and opens row two.
        if (used > 0 && used + w > width) {
            ++rows;
            used = 0;
        }
        used += w + EntryGap;
    }
    return rows;
}

std::optional<LegendContent> GraphLayoutEngine::BuildLegend(const LegendEntries &entries, int rows,
                                                            double width, const QRectF &band,
                                                            const GraphAppearance &appearance)
{
    if (rows <= 0)
        return std::nullopt;
    LegendContent legend;
    legend.Band = band;
    double x = band.x();
    double rowTop = band.y();
    for (const LegendEntryPtr &entry : entries) {
        const double w = EntryWidth(*entry);
        if (x > band.x() && x + w > band.x() + width) {
            x = band.x();
            rowTop += LegendRowPitch;
        }
        // Only an entry wider than a full row is shortened, as wrapping cannot help it. What
        // remains for the text is the width less the mark and its gap.
        const ShapedTextPtr label
            = w > width
                  ? GetFittedLegendLabel(*entry, width - MarkWidth(*entry) - MarkGap, appearance)
                  : entry->Text;
        const double cy = rowTop + RowCentre;
        if (entry->SwatchFill) {
            legend.Swatches.push_back(
                LegendSwatchElement{QRectF(x, cy - 5, Swatch, Swatch), *entry->SwatchFill, label,
                                    QPointF(x + Swatch + MarkGap, cy - label->Height() * 0.5)});
        } else {
            legend.LineSamples.push_back(LegendLineSampleElement{
                QPointF(x, cy), QPointF(x + LineSample, cy), entry->SamplePen.value_or(QPen()),
                label, QPointF(x + LineSample + MarkGap, cy - label->Height() * 0.5)});
        }
        // Advances by the full width even after a label was shortened, as CountLegendRows does, so
        // the next entry wraps.
        x += w + EntryGap;
    }
    return legend;
}

ShapedTextPtr GraphLayoutEngine::GetFittedLegendLabel(const LegendEntryPlan &entry,
                                                      double available,
                                                      const GraphAppearance &appearance)
{
    // Only the latest width is kept for an entry, and the match is exact, so any change of width
    // fits the label again.
    if (const auto it = m_FittedLabels.find(&entry);
        it != m_FittedLabels.end() && it->second.second == available)
        return it->second.first;
    const auto shape = [&](const QString &text) {
        return m_Shaper->Shape(text, appearance.FontFamily, appearance.LegendFontSize,
                               appearance.LegendTextBrush);
    };
    const QString fitted = FitLabelWithEllipsis(
        entry.Label, available, [&](const QString &c) { return shape(c)->Width(); });
    ShapedTextPtr text = shape(fitted);
    m_FittedLabels[&entry] = {text, available};
    return text;
}

QString
GraphLayoutEngine::FitLabelWithEllipsis(const QString &label, double available,
                                        const std::function<double(const QString &)> &measure)
{
    // Cut only between user-perceived characters.
    std::vector<qsizetype> ends;
    // The finder returns -1 past the end, which stops the loop. An empty label therefore yields no
    // ends.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, label);
    for (qsizetype pos = finder.toNextBoundary(); pos > 0; pos = finder.toNextBoundary())
        ends.push_back(pos);
    const std::size_t n = ends.size();
    const auto candidate = [&](std::size_t k) {
        // Keeps the first k characters and trims trailing spaces, so "Main pump" cut at 5 gives
        // "Main…" with no space before the ellipsis.
        QString start = label.left(k == 0 ? 0 : ends[k - 1]);
        while (!start.isEmpty() && start.back().isSpace())
            start.chop(1);
        return start + Ellipsis;
    };
    // When not even the ellipsis fits, the label becomes empty and the mark stands alone.
    if (n == 0 || measure(candidate(0)) > available)
        return QString();
    QString result = candidate(0);
    // The cut at lo is known to fit; hi is taken as too long. The full length n is never measured,
    // since the caller comes here only with a label that is too wide. If 6 of 10 characters fit,
    // the probes are 5 (fits), 7 (too wide) and 6 (fits), and 6 is kept.
    std::size_t lo = 0, hi = n;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        QString c = candidate(mid);
        if (measure(c) <= available) {
            result = std::move(c);
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return result;
}

} // namespace Qv::Controls::Graphs::Layout
