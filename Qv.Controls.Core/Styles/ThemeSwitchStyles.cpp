#include "ThemeSwitchStyles.h"

#include "StyleSetRegistrations.h"

#include <QtMath>

namespace Qv::Controls::Core::Styles {

namespace {

constexpr double Radius = 46.08;
// A ray's half width; its rounded ends add that much beyond its reach.
constexpr double RayHalfWidth = 4.6;

// A circle as six cubic curves of 60 degrees each.
void AddCircle(QPainterPath &path, QPointF centre, double radius)
{
    constexpr int Arcs = 6;
    const double step = 2 * M_PI / Arcs;
    const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    const auto at = [&](double angle) {
        return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    };
    const auto tangent = [](double angle) {
        return QPointF(-std::sin(angle), std::cos(angle));
    };
    path.moveTo(at(0));
    for (int i = 0; i < Arcs; ++i) {
        const double a0 = i * step;
        const double a1 = a0 + step;
        path.cubicTo(at(a0) + handle * tangent(a0), at(a1) - handle * tangent(a1), at(a1));
    }
    path.closeSubpath();
}

// A ray from `inner` to `outer` units out along the angle, as a closed figure with rounded ends.
void AddRay(QPainterPath &path, QPointF centre, double angle, double inner, double outer)
{
    QPainterPath ray;
    ray.addRoundedRect(QRectF(inner - RayHalfWidth, -RayHalfWidth, outer - inner + 2 * RayHalfWidth,
                              2 * RayHalfWidth),
                       RayHalfWidth, RayHalfWidth);
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(angle);
    path.addPath(turn.map(ray));
}

} // namespace

QString ThemeSwitchStyles::Resolve(State state)
{
    if (state.Disabled)
        return QStringLiteral("ControlFillColorDisabled");
    if (state.PointerOver)
        return QStringLiteral("TextFillColorPrimary");
    return QStringLiteral("SystemChromeGrayColor");
}

const QPainterPath &ThemeSwitchStyles::MoonGeometry()
{
    static const QPainterPath moon = [] {
        QPainterPath path;
        AddCircle(path, QPointF(81.92, 81.92), Radius);
        return path;
    }();
    return moon;
}

const QPainterPath &ThemeSwitchStyles::SunGeometry()
{
    static const QPainterPath sun = [] {
        const QPointF centre(81.85, 81.72);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        AddCircle(path, centre, Radius);
        for (int i = 0; i < 16; ++i) {
            const bool major = i % 2 == 0;
            AddRay(path, centre, i * M_PI / 8, major ? 49.0 + RayHalfWidth : 50.0 + RayHalfWidth,
                   major ? 79.0 - RayHalfWidth : 69.0 - RayHalfWidth);
        }
        return path;
    }();
    return sun;
}

// The switch paints itself from the resolved look; the class only needs to exist.
void RegisterThemeSwitchStyles(StyleFamily &) { }

} // namespace Qv::Controls::Core::Styles
