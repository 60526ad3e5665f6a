#include "StyleClasses.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace Qv::Platform::Widgets {

namespace {

StyleClasses::Observer &TheObserver()
{
    static StyleClasses::Observer s_Observer;
    return s_Observer;
}

void Store(QWidget *widget, const QStringList &before, const QStringList &after)
{
    if (before == after)
        return;
    widget->setProperty(StyleClasses::PropertyName, after.join(u' '));
    StyleClasses::Repolish(widget);
    if (const auto &observer = TheObserver()) {
        for (const QString &cls : before)
            if (!after.contains(cls))
                observer(widget, cls, false);
        for (const QString &cls : after)
            if (!before.contains(cls))
                observer(widget, cls, true);
    }
}

} // namespace

QStringList StyleClasses::Of(const QWidget *widget)
{
    return widget->property(PropertyName).toString().split(u' ', Qt::SkipEmptyParts);
}

bool StyleClasses::Has(const QWidget *widget, const QString &styleClass)
{
    return Of(widget).contains(styleClass);
}

void StyleClasses::Set(QWidget *widget, const QStringList &styleClasses)
{
    QStringList unique;
    for (const QString &cls : styleClasses)
        if (!cls.isEmpty() && !unique.contains(cls))
            unique << cls;
    Store(widget, Of(widget), unique);
}

void StyleClasses::Add(QWidget *widget, const QString &styleClass)
{
    Toggle(widget, styleClass, true);
}

void StyleClasses::Remove(QWidget *widget, const QString &styleClass)
{
    Toggle(widget, styleClass, false);
}

void StyleClasses::Toggle(QWidget *widget, const QString &styleClass, bool present)
{
    const QStringList before = Of(widget);
    QStringList after = before;
    if (present && !after.contains(styleClass))
        after << styleClass;
    else if (!present)
        after.removeAll(styleClass);
    Store(widget, before, after);
}

void StyleClasses::SetObserver(Observer observer)
{
    TheObserver() = std::move(observer);
}

void StyleClasses::Repolish(QWidget *widget)
{
    QStyle *style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

} // namespace Qv::Platform::Widgets
