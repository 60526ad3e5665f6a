#pragma once

#include <QObject>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// Fades a widget in from opacity 0 to 1 (cubic ease-out) every time it is shown: the entrance of
// a window's content and of a dialog's content, and the fade-in of flyouts and context menus.
// A child widget fades through an opacity effect that is removed when the fade ends; a window
// (a popup) through its window opacity. Obeys the instant-animation switch.
class Entrance final : public QObject
{
    Q_OBJECT

public:
    static constexpr int AppEntranceMs = 280;
    static constexpr int DialogEntranceMs = 150;
    static constexpr int PopupFadeMs = 100;

    // Attaches the fade to the widget (again: replaces the duration); it ends with the widget.
    static void Attach(QWidget *target, int durationMs);
    static void Detach(QWidget *target);
    // The fade of a flyout or context menu; not for drop-downs of a menu bar.
    static void AttachPopupFade(QWidget *popup) { Attach(popup, PopupFadeMs); }

    // The opacity the widget is shown at now: 1 when no fade runs.
    static double Opacity(const QWidget *target);
    // The fade running on the widget, if any (tests step it).
    static QVariantAnimation *Running(const QWidget *target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Entrance(QWidget *target, int durationMs);
    static Entrance *Of(const QWidget *target);
    void Play();
    void SetOpacity(double opacity);
    void Finish();

    QWidget *m_Target;
    int m_DurationMs;
    QPointer<QVariantAnimation> m_Animation;
};

} // namespace Qv::Platform::Widgets
