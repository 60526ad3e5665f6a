#include "PresetsFlyoutMenu.h"

#include "Styles/PresetButtonStyles.h"

#include <Qv.Platform.Widgets/Entrance.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QHBoxLayout>
#include <QMenu>

namespace Qv::Controls::Core {

using Qv::Platform::Widgets::Entrance;
using Qv::Platform::Widgets::StyleClasses;

PresetsFlyoutMenu::PresetsFlyoutMenu(QWidget *parent)
    : QWidget(parent)
    , m_Button(new Styles::PresetButton(this))
    , m_Flyout(new QMenu(this))
    , m_Section(new PresetsMenuSection(
          m_Flyout, {QStringLiteral("PresetsSubMenu"), QStringLiteral("PresetsMenuItem"),
                     QStringLiteral("NewPresetMenuItem"), QStringLiteral("ClearDefaultMenuItem"),
                     QStringLiteral("subMenuItem")}))
{
    setObjectName(QStringLiteral("PresetsFlyoutMenuControl"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_Button, 0, Qt::AlignCenter);
    m_Button->setObjectName(QStringLiteral("PresetsFlyoutButton"));
    StyleClasses::Add(m_Button, QStringLiteral("presetButton"));
    SetButtonHeight(DefaultHeight);
    connect(m_Button, &QPushButton::clicked, this, &PresetsFlyoutMenu::OpenFlyout);

    m_Flyout->setObjectName(QStringLiteral("PresetsFlyout"));
    Entrance::AttachPopupFade(m_Flyout);
}

PresetsFlyoutMenu::~PresetsFlyoutMenu() = default;

void PresetsFlyoutMenu::SetPresetCommands(const Qv::Controls::Contracts::IPresetCommands *commands)
{
    m_Section->SetPresetCommands(commands);
}

void PresetsFlyoutMenu::SetIsLocked(bool locked)
{
    m_IsLocked = locked;
    m_Button->setEnabled(!locked);
    if (locked)
        m_Flyout->hide();
}

void PresetsFlyoutMenu::SetButtonHeight(int height)
{
    m_Button->setFixedHeight(height);
    setMinimumHeight(height);
}

void PresetsFlyoutMenu::OpenFlyout()
{
    if (m_IsLocked || !m_Button->isEnabled())
        return;
    m_Flyout->popup(m_Button->mapToGlobal(QPoint(m_Button->width(), 0)));
}

void PresetsFlyoutMenu::OpenPresetContextMenu(QAction *presetEntry, const QPoint &globalPos)
{
    m_Section->OpenPresetContextMenu(presetEntry, globalPos);
}

} // namespace Qv::Controls::Core
