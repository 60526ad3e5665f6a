#include "PathIcon.h"

#include "PathIconEngine.h"
#include "ThemeRegistry.h"

#include <QPainter>

namespace Qv::Platform::Widgets {

PathIcon::PathIcon(QString geometryKey, QString colorKey, QWidget *parent,
                   const ThemeRegistry *registry)
    : QWidget(parent)
    , m_GeometryKey(std::move(geometryKey))
    , m_ColorKey(std::move(colorKey))
    , m_Registry(registry ? registry : &ThemeRegistry::Current())
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_Registry, &ThemeRegistry::ThemeChanged, this, qOverload<>(&QWidget::update));
}

void PathIcon::paintEvent(QPaintEvent *)
{
    const std::optional<QPainterPath> path = m_Registry->Geometry(m_GeometryKey);
    if (!path)
        return;
    QPainter painter(this);
    QColor color = m_Registry->Color(m_ColorKey);
    if (!color.isValid())
        color = palette().color(QPalette::WindowText);
    PathIconEngine::DrawPath(&painter, *path, rect(), 0.0, color);
}

} // namespace Qv::Platform::Widgets
