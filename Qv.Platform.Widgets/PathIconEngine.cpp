#include "PathIconEngine.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace Qv::Platform::Widgets {

PathIconEngine::PathIconEngine(QPainterPath path, ColorKeys colors, double margin,
                               const ThemeRegistry *registry)
    : m_Path(std::move(path))
    , m_Colors(std::move(colors))
    , m_Margin(margin)
    , m_Registry(registry)
{ }

PathIconEngine::PathIconEngine(QString geometryKey, ColorKeys colors, double margin,
                               const ThemeRegistry *registry)
    : m_GeometryKey(std::move(geometryKey))
    , m_Colors(std::move(colors))
    , m_Margin(margin)
    , m_Registry(registry)
{ }

QIcon PathIconEngine::Icon(const QString &geometryKey, ColorKeys colors, double margin,
                           const ThemeRegistry *registry)
{
    return QIcon(new PathIconEngine(geometryKey, std::move(colors), margin, registry));
}

QIcon PathIconEngine::Icon(const QPainterPath &path, ColorKeys colors, double margin,
                           const ThemeRegistry *registry)
{
    return QIcon(new PathIconEngine(path, std::move(colors), margin, registry));
}

QPainterPath PathIconEngine::Path() const
{
    if (m_Path)
        return *m_Path;
    return m_Registry->Geometry(m_GeometryKey).value_or(QPainterPath());
}

QColor PathIconEngine::ColorFor(QIcon::Mode mode) const
{
    const QString *key = &m_Colors.Normal;
    if (mode == QIcon::Disabled && !m_Colors.Disabled.isEmpty())
        key = &m_Colors.Disabled;
    else if (mode == QIcon::Active && !m_Colors.Active.isEmpty())
        key = &m_Colors.Active;
    else if (mode == QIcon::Selected && !m_Colors.Selected.isEmpty())
        key = &m_Colors.Selected;
    return m_Registry->Color(*key);
}

void PathIconEngine::DrawPath(QPainter *painter, const QPainterPath &path, const QRectF &box,
                              double margin, const QColor &color)
{
    const QRectF target = box.adjusted(margin, margin, -margin, -margin);
    const QRectF bounds = path.boundingRect();
    if (path.isEmpty() || target.isEmpty() || (bounds.width() <= 0.0 && bounds.height() <= 0.0))
        return;
    const double scale = std::min(bounds.width() > 0.0 ? target.width() / bounds.width() : 1e9,
                                  bounds.height() > 0.0 ? target.height() / bounds.height() : 1e9);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(target.center());
    painter->scale(scale, scale);
    painter->translate(-bounds.center());
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPath(path);
    painter->restore();
}

void PathIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    DrawPath(painter, Path(), rect, m_Margin, ColorFor(mode));
}

QPixmap PathIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap PathIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                     qreal scale)
{
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
}

QSize PathIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return size;
}

QIconEngine *PathIconEngine::clone() const
{
    return new PathIconEngine(*this);
}

QString PathIconEngine::key() const
{
    return QStringLiteral("QvPathIcon");
}

bool PathIconEngine::isNull()
{
    return Path().isEmpty();
}

} // namespace Qv::Platform::Widgets
