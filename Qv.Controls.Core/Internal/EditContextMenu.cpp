/*
 * Builds the menu afresh on each call from the box's state at that moment, tying Copy and Select
 * All straight to the box, and Cut and Paste to the caller's functions.
 */
#include "EditContextMenu.h"

#include <Qv.Platform.Widgets/Entrance.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace Qv::Controls::Core::Internal {

void EditContextMenu::Show(QLineEdit *box, const QPoint &globalPos, std::function<void()> paste,
                           std::function<void()> cut)
{
    // Opening the menu does not block, so it has to outlive this call on the heap. Closing deletes
    // it, and the box as its parent deletes it if the box goes first.
    auto *menu = new QMenu(box);
    menu->setObjectName(QStringLiteral("EditContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Qv::Platform::Widgets::Entrance::AttachPopupFade(menu);
    // A read-only box keeps Copy and Select All usable, since neither changes the text.
    const bool editable = box->isEnabled() && !box->isReadOnly();
    if (cut) {
        QAction *cutAction = menu->addAction(QLineEdit::tr("Cu&t"), box, std::move(cut));
        cutAction->setShortcut(QKeySequence::Cut);
        cutAction->setEnabled(editable && box->hasSelectedText());
    }
    QAction *copyAction = menu->addAction(QLineEdit::tr("&Copy"), box, &QLineEdit::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(box->hasSelectedText());
    QAction *pasteAction = menu->addAction(QLineEdit::tr("&Paste"), box, std::move(paste));
    pasteAction->setShortcut(QKeySequence::Paste);
    pasteAction->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu->addSeparator();
    QAction *selectAllAction
        = menu->addAction(QLineEdit::tr("Select &All"), box, &QLineEdit::selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(!box->text().isEmpty());
    menu->popup(globalPos);
}

} // namespace Qv::Controls::Core::Internal
