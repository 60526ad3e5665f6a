#include "GraphRenderLayer.h"

#include "../Internal/DirectImageTarget.h"

#include <QPainter>

#include <cmath>

namespace Qv::Controls::Graphs::Rendering {

void FillInBands(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    const double scale = std::max(1.0, std::abs(painter.deviceTransform().m22()));
    const double band = QtThreadedFillRows / scale;
    for (double top = rect.top(); top < rect.bottom(); top += band)
        painter.fillRect(
            QRectF(rect.left(), top, rect.width(), std::min(band, rect.bottom() - top)), brush);
}

void AxisGridLayer::DrawLines(QPainter &painter, const Layout::GeometryElement &element)
{
    if (!element.Geometry || !IsVisible(element.Pen))
        return;
    const QPen &pen = element.Pen;
    const double w = pen.widthF();
    const bool plain = pen.style() == Qt::SolidLine && pen.capStyle() == Qt::FlatCap;
    const bool solid = pen.brush().style() == Qt::SolidPattern;
    auto target = plain && solid ? Internal::DirectImageTarget::For(painter) : std::nullopt;
    const auto fill = [&](const QRectF &rect) {
        if (target)
            target->FillRect(rect, pen.color());
        else
            FillInBands(painter, rect, pen.brush());
    };
    for (const QLineF &line : *element.Geometry) {
        if (plain && line.x1() == line.x2()) {
            fill(QRectF(line.x1() - w * 0.5, std::min(line.y1(), line.y2()), w,
                        std::abs(line.y2() - line.y1())));
        } else if (plain && line.y1() == line.y2()) {
            fill(QRectF(std::min(line.x1(), line.x2()), line.y1() - w * 0.5,
                        std::abs(line.x2() - line.x1()), w));
        } else {
            painter.setPen(pen);
            painter.drawLine(line);
        }
    }
}

void AxisGridLayer::Render(QPainter &painter)
{
    const Layout::GraphScenePtr &scene = Scene();
    if (!scene)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (scene->MinorGridlines)
        DrawLines(painter, *scene->MinorGridlines);
    DrawLines(painter, scene->Gridlines);
    if (scene->EmphasizedGridlines)
        DrawLines(painter, *scene->EmphasizedGridlines);
    DrawLines(painter, scene->AxisLines);
    for (const Layout::TextElement &text : scene->AxisTexts) {
        if (!text.Text)
            continue;
        if (text.Transform) {
            painter.save();
            painter.setTransform(*text.Transform, true);
            text.Text->Draw(painter, text.Origin);
            painter.restore();
        } else {
            text.Text->Draw(painter, text.Origin);
        }
    }
    painter.restore();
}

} // namespace Qv::Controls::Graphs::Rendering
