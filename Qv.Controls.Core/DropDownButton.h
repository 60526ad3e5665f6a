#pragma once

#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace Qv::Controls::Core {

// A button that opens its flyout (a menu) below itself when clicked, and carries the
// flyout-open state while the flyout is shown, for its chevron to turn.
class DropDownButton : public QPushButton
{
    Q_OBJECT

public:
    explicit DropDownButton(QWidget *parent = nullptr);

    // The menu the button opens; the button becomes its parent.
    void SetFlyout(QMenu *flyout);
    QMenu *Flyout() const { return m_Flyout; }

    // Opens the flyout below the button, at its left edge.
    void ShowFlyout();

private:
    QPointer<QMenu> m_Flyout;
};

} // namespace Qv::Controls::Core
