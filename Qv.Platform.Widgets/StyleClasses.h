#pragma once

#include <QString>
#include <QStringList>

#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// Style classes: plain words a view sets on a widget (`regularButton`, `dialogEntrance`), kept in
// the space-separated dynamic property `styleClass` that style sheets select with
// [styleClass~="word"]. Every change repolishes the widget, so its look follows at once.
class StyleClasses final
{
public:
    static constexpr const char *PropertyName = "styleClass";

    // Told of every class that arrives on or leaves a widget; the style families use it to set
    // the sizes and policies that belong to a class (once, when the class is set).
    using Observer = std::function<void(QWidget *widget, const QString &styleClass, bool added)>;

    static QStringList Of(const QWidget *widget);
    static bool Has(const QWidget *widget, const QString &styleClass);
    // Replaces every class of the widget.
    static void Set(QWidget *widget, const QStringList &styleClasses);
    static void Add(QWidget *widget, const QString &styleClass);
    static void Remove(QWidget *widget, const QString &styleClass);
    // Adds or removes the class.
    static void Toggle(QWidget *widget, const QString &styleClass, bool present);

    static void SetObserver(Observer observer);

    // Unpolishes and polishes the widget so that selectors on its properties match again.
    static void Repolish(QWidget *widget);
};

} // namespace Qv::Platform::Widgets
