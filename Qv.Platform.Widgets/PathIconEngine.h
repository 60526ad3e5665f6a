#pragma once

#include "ThemeRegistry.h"

#include <QIconEngine>
#include <QPainterPath>
#include <QString>

#include <optional>

namespace Qv::Platform::Widgets {

// Draws a vector path, stretched uniformly and centred in the icon's box, in the theme colour
// for the icon's mode. The colours (and a geometry given by key) are looked up at each paint, so
// a variant switch recolours every icon without rebuilding it.
class PathIconEngine final : public QIconEngine
{
public:
    // Colour keys per icon mode; an empty key falls back to Normal.
    struct ColorKeys
    {
        QString Normal;
        QString Disabled;
        QString Active{};
        QString Selected{};
    };

    PathIconEngine(QPainterPath path, ColorKeys colors, double margin = 0.0,
                   const ThemeRegistry *registry = &ThemeRegistry::Current());
    // The path is the registry's geometry of that key, looked up when painting.
    PathIconEngine(QString geometryKey, ColorKeys colors, double margin = 0.0,
                   const ThemeRegistry *registry = &ThemeRegistry::Current());

    // An icon over a new engine.
    static QIcon Icon(const QString &geometryKey, ColorKeys colors, double margin = 0.0,
                      const ThemeRegistry *registry = &ThemeRegistry::Current());
    static QIcon Icon(const QPainterPath &path, ColorKeys colors, double margin = 0.0,
                      const ThemeRegistry *registry = &ThemeRegistry::Current());

    // The colour the icon takes in this mode now.
    QColor ColorFor(QIcon::Mode mode) const;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

    // Draws `path` uniformly stretched into `box` (less the margin on every side), centred.
    static void DrawPath(QPainter *painter, const QPainterPath &path, const QRectF &box,
                         double margin, const QColor &color);

private:
    QPainterPath Path() const;

    std::optional<QPainterPath> m_Path;
    QString m_GeometryKey;
    ColorKeys m_Colors;
    double m_Margin;
    const ThemeRegistry *m_Registry;
};

} // namespace Qv::Platform::Widgets
