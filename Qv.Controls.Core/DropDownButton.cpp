#include "DropDownButton.h"

#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QMenu>

namespace Qv::Controls::Core {

using Qv::Platform::Widgets::WidgetStates;

DropDownButton::DropDownButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &DropDownButton::ShowFlyout);
}

void DropDownButton::SetFlyout(QMenu *flyout)
{
    if (m_Flyout)
        m_Flyout->disconnect(this);
    m_Flyout = flyout;
    if (!flyout)
        return;
    flyout->setParent(this, flyout->windowFlags());
    connect(flyout, &QMenu::aboutToShow, this,
            [this] { WidgetStates::Set(this, WidgetStates::FlyoutOpen, true); });
    connect(flyout, &QMenu::aboutToHide, this,
            [this] { WidgetStates::Set(this, WidgetStates::FlyoutOpen, false); });
}

void DropDownButton::ShowFlyout()
{
    if (m_Flyout && !m_Flyout->isVisible())
        m_Flyout->popup(mapToGlobal(QPoint(0, height())));
}

} // namespace Qv::Controls::Core
