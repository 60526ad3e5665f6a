#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

class ThemeRegistry;

// Gives a window (or any widget with an objectName) a background of one theme colour that
// follows the variant, over whatever the application's style sheet gives its kind.
class ThemeBackground final
{
public:
    static void Set(QWidget *widget, const QString &colorKey,
                    const ThemeRegistry *registry = nullptr);
    // The colour key set on the widget; empty when none.
    static QString KeyOf(const QWidget *widget);
};

} // namespace Qv::Platform::Widgets
