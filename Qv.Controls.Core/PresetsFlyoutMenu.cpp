#include "PresetsFlyoutMenu.h"

#include "Styles/PresetButtonStyles.h"

#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/Entrance.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

namespace Qv::Controls::Core {

using Qv::Controls::Contracts::IPreset;
using Qv::Platform::Widgets::CommandBinding;
using Qv::Platform::Widgets::Entrance;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::StyleClasses;

namespace {

const char *const PresetProperty = "qvPreset";

QIcon DefaultPresetIcon()
{
    return PathIconEngine::Icon(
        QStringLiteral("ChevronPathDataRight"),
        {QStringLiteral("TextFillColorPrimary"), QStringLiteral("TextFillColorDisabled"), {}, {}});
}

// Menu texts take "&" as the access-key mark; a preset's own "&" must show as itself.
QString MenuText(const QString &name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

PresetsFlyoutMenu::PresetsFlyoutMenu(QWidget *parent)
    : QWidget(parent)
    , m_Button(new Styles::PresetButton(this))
    , m_Flyout(new QMenu(this))
    , m_PresetsMenu(new QMenu(tr("Presets"), m_Flyout))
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
    m_PresetsMenu->setObjectName(QStringLiteral("PresetsSubMenu"));
    m_PresetsMenu->installEventFilter(this);
    m_PresetsEntry = m_Flyout->addMenu(m_PresetsMenu);
    m_PresetsEntry->setObjectName(QStringLiteral("PresetsMenuItem"));
    m_PresetsEntry->setProperty(StyleClasses::PropertyName, QStringLiteral("parentMenuItem"));
    RebuildCommandEntries();
}

PresetsFlyoutMenu::~PresetsFlyoutMenu() = default;

void PresetsFlyoutMenu::SetItemsSourceCore(Qv::Platform::ObservableListBase *presets,
                                           PresetAt presetAt)
{
    if (m_Presets)
        disconnect(m_Presets, nullptr, this, nullptr);
    m_Presets = presets;
    m_PresetAt = std::move(presetAt);
    if (presets)
        connect(presets, &Qv::Platform::ObservableListBase::changed, this,
                &PresetsFlyoutMenu::RebuildPresetEntries);
    RebuildPresetEntries();
}

void PresetsFlyoutMenu::SetPresetCommands(const Qv::Controls::Contracts::IPresetCommands *commands)
{
    m_Commands = commands;
    RebuildCommandEntries();
    RebuildPresetEntries();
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

QAction *PresetsFlyoutMenu::AddCommandEntry(QMenu *menu, const QString &text,
                                            const QString &objectName, const QString &styleClass,
                                            Qv::Platform::ICommand *command,
                                            const QVariant &parameter)
{
    QAction *entry = menu->addAction(text);
    entry->setObjectName(objectName);
    entry->setProperty(StyleClasses::PropertyName, styleClass);
    if (command)
        CommandBinding::Bind(entry, command, parameter);
    else
        entry->setEnabled(false);
    return entry;
}

void PresetsFlyoutMenu::RebuildCommandEntries()
{
    delete m_NewEntry;
    delete m_ClearDefaultEntry;
    const QString subMenuItem = QStringLiteral("subMenuItem");
    m_NewEntry = AddCommandEntry(m_Flyout, tr("New Preset"), QStringLiteral("NewPresetMenuItem"),
                                 subMenuItem, m_Commands ? m_Commands->NewCmd() : nullptr, {});
    m_ClearDefaultEntry
        = AddCommandEntry(m_Flyout, tr("Clear Default"), QStringLiteral("ClearDefaultMenuItem"),
                          subMenuItem, m_Commands ? m_Commands->ClearDefaultCmd() : nullptr, {});
}

void PresetsFlyoutMenu::RebuildPresetEntries()
{
    m_PresetsMenu->clear();
    const int count = m_Presets ? m_Presets->Count() : 0;
    for (int index = 0; index < count; ++index) {
        const std::shared_ptr<IPreset> preset = m_PresetAt(index);
        if (!preset)
            continue;
        QAction *entry = m_PresetsMenu->addAction(MenuText(preset->Name()));
        entry->setProperty(PresetProperty, Qv::Controls::Contracts::ToCommandParameter(preset));
        entry->setIcon(preset->IsDefault() ? DefaultPresetIcon() : QIcon());
        entry->setIconVisibleInMenu(true);
        // The chevron and the name follow the preset without rebuilding the menu.
        connect(preset.get(), &IPreset::IsDefaultChanged, entry,
                [entry, weak = std::weak_ptr<IPreset>(preset)] {
                    if (const auto p = weak.lock())
                        entry->setIcon(p->IsDefault() ? DefaultPresetIcon() : QIcon());
                });
        connect(preset.get(), &IPreset::NameChanged, entry,
                [entry, weak = std::weak_ptr<IPreset>(preset)] {
                    if (const auto p = weak.lock())
                        entry->setText(MenuText(p->Name()));
                });
        if (m_Commands && m_Commands->ApplyCmd())
            CommandBinding::Bind(entry, m_Commands->ApplyCmd(),
                                 Qv::Controls::Contracts::ToCommandParameter(preset));
        else
            entry->setEnabled(false);
    }
}

std::shared_ptr<IPreset> PresetsFlyoutMenu::PresetOf(const QAction *entry)
{
    if (!entry)
        return nullptr;
    return Qv::Controls::Contracts::PresetFromCommandParameter<IPreset>(
        entry->property(PresetProperty));
}

void PresetsFlyoutMenu::OpenPresetContextMenu(QAction *presetEntry, const QPoint &globalPos)
{
    const std::shared_ptr<IPreset> preset = PresetOf(presetEntry);
    if (!preset)
        return;
    if (m_ContextMenu)
        m_ContextMenu->deleteLater();
    auto *menu = new QMenu(m_PresetsMenu);
    menu->setObjectName(QStringLiteral("PresetContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    StyleClasses::Add(menu, QStringLiteral("contextMenuItem"));
    Entrance::AttachPopupFade(menu);
    const QVariant parameter = Qv::Controls::Contracts::ToCommandParameter(preset);
    const QString contextMenuItem = QStringLiteral("contextMenuItem");
    AddCommandEntry(menu, tr("&Set Default"), QStringLiteral("SetDefaultPresetMenuItem"),
                    contextMenuItem, m_Commands ? m_Commands->SetDefaultCmd() : nullptr, parameter);
    AddCommandEntry(menu, tr("&Rename"), QStringLiteral("RenamePresetMenuItem"), contextMenuItem,
                    m_Commands ? m_Commands->RenameCmd() : nullptr, parameter);
    AddCommandEntry(menu, tr("R&eplace"), QStringLiteral("ReplacePresetMenuItem"), contextMenuItem,
                    m_Commands ? m_Commands->ReplaceCmd() : nullptr, parameter);
    AddCommandEntry(menu, tr("&Delete"), QStringLiteral("DeletePresetMenuItem"), contextMenuItem,
                    m_Commands ? m_Commands->DeleteCmd() : nullptr, parameter);
    // The command that runs may ask for a name or a confirmation: the menus make way for it.
    connect(menu, &QMenu::triggered, m_Flyout, &QMenu::close);
    m_ContextMenu = menu;
    menu->popup(globalPos);
}

bool PresetsFlyoutMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_PresetsMenu)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            break;
        QAction *entry = m_PresetsMenu->actionAt(mouse->position().toPoint());
        if (PresetOf(entry))
            OpenPresetContextMenu(entry, mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A menu runs an entry on a right-button release too: the right button only opens the
        // preset's own menu.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            return true;
        break;
    case QEvent::ContextMenu: {
        auto *request = static_cast<QContextMenuEvent *>(event);
        if (request->reason() == QContextMenuEvent::Keyboard) {
            QAction *entry = m_PresetsMenu->activeAction();
            if (PresetOf(entry))
                OpenPresetContextMenu(entry, m_PresetsMenu->mapToGlobal(
                                                 m_PresetsMenu->actionGeometry(entry).center()));
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Qv::Controls::Core
