#include "PresetsMenuSection.h"

#include "Styles/MenuItemStyles.h"

#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/Entrance.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QContextMenuEvent>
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

// Binds the entry to the command (replacing an earlier binding); no command disables it.
void BindEntry(QAction *entry, Qv::Platform::ICommand *command, const QVariant &parameter = {})
{
    for (auto *binding : entry->findChildren<CommandBinding *>(Qt::FindDirectChildrenOnly))
        delete binding;
    if (command)
        CommandBinding::Bind(entry, command, parameter);
    else
        entry->setEnabled(false);
}

QAction *AddEntry(QMenu *menu, const QString &text, const QString &objectName,
                  const QString &styleClass)
{
    QAction *entry = menu->addAction(text);
    entry->setObjectName(objectName);
    entry->setProperty(StyleClasses::PropertyName, styleClass);
    return entry;
}

} // namespace

PresetsMenuSection::PresetsMenuSection(QMenu *menu, const Names &names)
    : QObject(menu)
    , m_Menu(menu)
    , m_PresetsMenu(new QMenu(tr("Presets"), menu))
{
    m_PresetsMenu->setObjectName(names.SubMenu);
    m_PresetsMenu->installEventFilter(this);
    StyleClasses::Add(m_PresetsMenu, Styles::MenuItemStyles::PresetClass);
    // The entry opens the list only while it holds presets (see RebuildPresetEntries).
    m_PresetsEntry = menu->addAction(m_PresetsMenu->title());
    m_PresetsEntry->setObjectName(names.SubMenuEntry);
    m_PresetsEntry->setProperty(StyleClasses::PropertyName, QStringLiteral("parentMenuItem"));
    m_NewEntry = AddEntry(menu, tr("New Preset"), names.NewEntry, names.CommandEntryClass);
    m_ClearDefaultEntry
        = AddEntry(menu, tr("Clear Default"), names.ClearDefaultEntry, names.CommandEntryClass);
    SetPresetCommands(nullptr);
}

void PresetsMenuSection::SetItemsSourceCore(Qv::Platform::ObservableListBase *presets,
                                            PresetAt presetAt)
{
    if (m_Presets)
        disconnect(m_Presets, nullptr, this, nullptr);
    m_Presets = presets;
    m_PresetAt = std::move(presetAt);
    if (presets)
        connect(presets, &Qv::Platform::ObservableListBase::Changed, this,
                &PresetsMenuSection::RebuildPresetEntries);
    RebuildPresetEntries();
}

void PresetsMenuSection::SetPresetCommands(const Qv::Controls::Contracts::IPresetCommands *commands)
{
    m_Commands = commands;
    BindEntry(m_NewEntry, commands ? commands->NewCmd() : nullptr);
    BindEntry(m_ClearDefaultEntry, commands ? commands->ClearDefaultCmd() : nullptr);
    RebuildPresetEntries();
}

void PresetsMenuSection::RebuildPresetEntries()
{
    m_PresetsMenu->clear();
    const int count = m_Presets ? m_Presets->Count() : 0;
    for (int index = 0; index < count; ++index) {
        const std::shared_ptr<IPreset> preset = m_PresetAt(index);
        if (!preset)
            continue;
        QAction *entry = m_PresetsMenu->addAction(MenuText(preset->Name()));
        const QVariant parameter = Qv::Controls::Contracts::ToCommandParameter(preset);
        entry->setProperty(PresetProperty, parameter);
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
        BindEntry(entry, m_Commands ? m_Commands->ApplyCmd() : nullptr, parameter);
    }
    // An empty list never pops up: a menu shown empty stays unopenable after entries arrive.
    m_PresetsEntry->setMenu(m_PresetsMenu->isEmpty() ? nullptr : m_PresetsMenu);
}

std::shared_ptr<IPreset> PresetsMenuSection::PresetOf(const QAction *entry)
{
    if (!entry)
        return nullptr;
    return Qv::Controls::Contracts::PresetFromCommandParameter<IPreset>(
        entry->property(PresetProperty));
}

void PresetsMenuSection::OpenPresetContextMenu(QAction *presetEntry, const QPoint &globalPos)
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
    const struct
    {
        QString Text;
        const char *Name;
        Qv::Platform::ICommand *Command;
    } items[] = {
        {tr("&Set Default"), "SetDefaultPresetMenuItem",
         m_Commands ? m_Commands->SetDefaultCmd() : nullptr},
        {tr("&Rename"), "RenamePresetMenuItem", m_Commands ? m_Commands->RenameCmd() : nullptr},
        {tr("R&eplace"), "ReplacePresetMenuItem", m_Commands ? m_Commands->ReplaceCmd() : nullptr},
        {tr("&Delete"), "DeletePresetMenuItem", m_Commands ? m_Commands->DeleteCmd() : nullptr},
    };
    for (const auto &item : items)
        BindEntry(AddEntry(menu, item.Text, QString::fromLatin1(item.Name), contextMenuItem),
                  item.Command, parameter);
    // The command that runs may ask for a name or a confirmation: the menus make way for it.
    connect(menu, &QMenu::triggered, m_Menu, &QMenu::close);
    m_ContextMenu = menu;
    menu->popup(globalPos);
}

bool PresetsMenuSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_PresetsMenu)
        return QObject::eventFilter(watched, event);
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
    return QObject::eventFilter(watched, event);
}

} // namespace Qv::Controls::Core
