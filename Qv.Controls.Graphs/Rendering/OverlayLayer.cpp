#include "OverlayLayer.h"

#include "../Layout/TimeAxisTickEngine.h"
#include "../Layout/UniversalTimeAxisCalendar.h"

#include <Qv.Platform/TwoDigits.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs::Rendering {

namespace {

constexpr double ReadOutMargin = 7;
constexpr double ReadOutOffset = 14;
constexpr double ReadOutRadius = 4;
constexpr int TextCacheLimit = 64;

} // namespace

OverlayLayer::OverlayLayer(std::shared_ptr<const Layout::ITextShaper> shaper)
    : m_Appearance(Layout::GraphAppearance::Default())
    , m_Shaper(shaper ? std::move(shaper) : std::make_shared<const Layout::QtTextShaper>())
{ }

void OverlayLayer::SetAppearance(Layout::GraphAppearancePtr appearance)
{
    m_Appearance = appearance ? std::move(appearance) : Layout::GraphAppearance::Default();
}

QString OverlayLayer::MonthName(int month)
{
    if (month < 1 || month > 12)
        return QStringLiteral("Dec");
    return Layout::TimeAxisTickEngine::MonthAbbreviation(month);
}

QString OverlayLayer::FormatTimestamp(const std::optional<TimeAxisDefinition> &timeAxis,
                                      double julianDay)
{
    CalendarMoment m;
    bool read = false;
    if (timeAxis && timeAxis->Calendar) {
        // A host calendar that fails must not take the paint down; Universal Time stands in.
        try {
            m = timeAxis->Calendar->ToMoment(julianDay);
            read = true;
        } catch (...) { }
    }
    if (!read)
        m = Layout::UniversalTimeAxisCalendar::Instance()->ToMoment(julianDay);
    QString text = QString::number(m.Day) + QLatin1Char(' ') + MonthName(m.Month) + QLatin1Char(' ')
                   + QString::number(m.Year);
    if (timeAxis && timeAxis->LabelMode == TimeLabelMode::DateAndTime)
        text += QLatin1Char(' ') + Platform::TwoDigits(m.Hour) + QLatin1Char(':')
                + Platform::TwoDigits(m.Minute);
    return text;
}

QString OverlayLayer::FormatValue(const IGraphValueFormatter *formatter, double value)
{
    if (formatter) {
        try {
            if (auto text = formatter->FormatValue(value))
                return *text;
        } catch (...) { }
    }
    // The invariant texts of the non-finite values, not the C library's "nan" and "inf".
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(value, 'f', 5);
}

QRectF OverlayLayer::ReadOutBox(const QPointF &point, const QSizeF &textSize,
                                const QRectF &plotArea)
{
    const double width = textSize.width() + 2 * ReadOutMargin;
    const double height = textSize.height() + 2 * ReadOutMargin;
    double left = point.x() + ReadOutOffset;
    if (left + width > plotArea.right())
        left = point.x() - ReadOutOffset - width;
    double top = point.y() - ReadOutOffset - height;
    if (top < plotArea.top())
        top = point.y() + ReadOutOffset;
    return QRectF(left, top, width, height);
}

Layout::ShapedTextPtr OverlayLayer::ShapeHoverText(const QString &text)
{
    if (m_TextCacheAppearance != m_Appearance || m_TextCache.size() > TextCacheLimit) {
        m_TextCache.clear();
        m_TextCacheAppearance = m_Appearance;
    }
    if (const auto it = m_TextCache.constFind(text); it != m_TextCache.constEnd())
        return it.value();
    auto shaped = m_Shaper->Shape(text, m_Appearance->FontFamily, m_Appearance->HoverFontSize,
                                  m_Appearance->HoverTextBrush);
    m_TextCache.insert(text, shaped);
    return shaped;
}

std::optional<OverlayLayer::Placement> OverlayLayer::Place()
{
    const Layout::GraphScenePtr &scene = Scene();
    if (!scene || !m_Hover)
        return std::nullopt;
    const Layout::ValueAxisLayout *axis = scene->FindValueAxis(m_Hover->AxisId);
    if (!axis)
        return std::nullopt;
    Placement p;
    p.Point = QPointF(scene->XFromTime(m_Hover->X), axis->YFromValue(m_Hover->Y, scene->PlotArea));
    const QString valueLine = FormatValue(axis->ValueFormatter.get(), m_Hover->Y)
                              + axis->ValueSuffix.value_or(QString());
    p.Lines = {ShapeHoverText(m_Hover->SeriesLabel),
               ShapeHoverText(FormatTimestamp(m_TimeAxis, m_Hover->X)), ShapeHoverText(valueLine)};
    double width = 0, height = 0;
    for (const auto &line : p.Lines) {
        width = std::max(width, line->Width());
        height += line->Height();
    }
    p.Box = ReadOutBox(p.Point, QSizeF(width, height), scene->PlotArea);
    return p;
}

QRegion OverlayLayer::PaintedRegion()
{
    const auto p = Place();
    if (!p)
        return {};
    // Whole pixels around every shape, with a pixel to spare for antialiased edges.
    const auto grown = [](const QRectF &r, double by) {
        return r.adjusted(-by, -by, by, by).toAlignedRect();
    };
    const QRectF &plot = Scene()->PlotArea;
    const double marker = m_Appearance->MarkerRadius;
    QRegion region;
    region += grown(QRectF(p->Point.x(), plot.top(), 0, plot.height()), 2);
    region += grown(QRectF(plot.left(), p->Point.y(), plot.width(), 0), 2);
    region += grown(QRectF(p->Point - QPointF(marker, marker), QSizeF(2 * marker, 2 * marker)), 1);
    region += grown(p->Box, 1);
    return region & plot.toAlignedRect();
}

void OverlayLayer::Render(QPainter &painter)
{
    const auto p = Place();
    if (!p)
        return;
    const Layout::GraphScenePtr &scene = Scene();
    const QRectF &plot = scene->PlotArea;
    const QPointF point = p->Point;
    const Layout::GraphAppearance &a = *m_Appearance;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(plot, Qt::IntersectClip);
    if (IsVisible(a.CrosshairStroke)) {
        const auto lines = std::make_shared<Layout::LineGeometry>(
            Layout::LineGeometry{QLineF(point.x(), plot.top(), point.x(), plot.bottom()),
                                 QLineF(plot.left(), point.y(), plot.right(), point.y())});
        AxisGridLayer::DrawLines(painter, Layout::GeometryElement{lines, a.CrosshairStroke});
    }
    QString colorKey;
    for (const Layout::SeriesElement &element : scene->SeriesPolylines) {
        if (element.Series.SeriesId == m_Hover->SeriesId) {
            colorKey = element.Series.ColorKey;
            break;
        }
    }
    const QBrush &marker = a.SeriesBrushFor(colorKey);
    if (marker.style() != Qt::NoBrush) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(marker);
        painter.drawEllipse(point, a.MarkerRadius, a.MarkerRadius);
    }
    DrawReadOut(painter, *p);
    painter.restore();
}

void OverlayLayer::DrawReadOut(QPainter &painter, const Placement &p)
{
    const Layout::GraphAppearance &a = *m_Appearance;
    painter.setBrush(a.HoverBackingBrush);
    painter.setPen(IsVisible(a.HoverBorderStroke) ? a.HoverBorderStroke : QPen(Qt::NoPen));
    painter.drawRoundedRect(p.Box, ReadOutRadius, ReadOutRadius);
    double y = p.Box.top() + ReadOutMargin;
    for (const auto &line : p.Lines) {
        line->Draw(painter, QPointF(p.Box.left() + ReadOutMargin, y));
        y += line->Height();
    }
}

} // namespace Qv::Controls::Graphs::Rendering
