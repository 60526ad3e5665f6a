#pragma once

#include <QString>
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::DialogServices {

// A window icon drawn from a theme geometry (IconHelper) and redrawn when the theme's variant
// switches. Setting the geometry draws the icon at once; the variant is followed between the
// window's showing and its closing, so only for windows shown after the geometry was set.
class ThemedIcon final
{
public:
    static constexpr double DefaultPaddingFactor = 0.1;

    static QString Geometry(const QWidget *window);
    static void SetGeometry(QWidget *window, const QString &key);
    static double PaddingFactor(const QWidget *window);
    static void SetPaddingFactor(QWidget *window, double paddingFactor);
    // The window's show and close are watched.
    static bool IsWired(const QWidget *window);
    // A variant switch redraws the icon now (the window is open).
    static bool FollowsTheme(const QWidget *window);
};

} // namespace Qv::DialogServices
