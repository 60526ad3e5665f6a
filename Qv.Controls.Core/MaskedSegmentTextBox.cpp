#include "MaskedSegmentTextBox.h"

#include "Internal/EditContextMenu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace Qv::Controls::Core {

using Internal::SegmentKey;

MaskedSegmentTextBox::MaskedSegmentTextBox(const QString &mask, std::vector<Segment> segments,
                                           QWidget *parent)
    : QLineEdit(parent)
    , m_Engine(mask, std::move(segments))
{
    setMaxLength(int(mask.size()));
    setAcceptDrops(false);
    setDragEnabled(false);
    setText(m_Engine.DisplayText());
    connect(this, &QLineEdit::textChanged, this,
            &MaskedSegmentTextBox::ShowEmptyTemplateWhenCleared);
}

Internal::SegmentEditState MaskedSegmentTextBox::CurrentEditState() const
{
    Internal::SegmentEditState state;
    state.Text = text();
    state.Caret = cursorPosition();
    if (hasSelectedText()) {
        state.SelectionStart = selectionStart();
        state.SelectionEnd = selectionEnd();
    } else {
        state.SelectionStart = state.SelectionEnd = state.Caret;
    }
    return state;
}

std::optional<int> MaskedSegmentTextBox::KeyToDigit(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    return std::nullopt;
}

bool MaskedSegmentTextBox::IsPassThroughKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)
               || event->matches(QKeySequence::Deselect);
    }
}

void MaskedSegmentTextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        PasteFromClipboard();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        event->accept();
        CutSelection();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    const int key = event->key();
    SegmentKey segmentKey = SegmentKey::Other;
    int digit = -1;
    if (key == Qt::Key_Space)
        segmentKey = SegmentKey::Space;
    else if (key == Qt::Key_Backspace)
        segmentKey = SegmentKey::Back;
    else if (key == Qt::Key_Delete)
        segmentKey = SegmentKey::Delete;
    else if (const auto keyDigit = KeyToDigit(key)) {
        segmentKey = SegmentKey::Digit;
        digit = *keyDigit;
    }
    if (segmentKey != SegmentKey::Other) {
        // A key the rules leave alone (a digit past the last position) is still swallowed: the
        // line edit would insert it.
        event->accept();
        ApplyEdit(m_Engine.KeyDown(CurrentEditState(), segmentKey, digit).Edit);
        return;
    }
    if (IsPassThroughKey(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint()) {
        event->accept();
        ApplyEdit(m_Engine.TextInput(CurrentEditState(), typed).Edit);
        return;
    }
    // Shortcuts and function keys go on to the host; the line edit's own editing keys (delete
    // to end of line and the like) never run.
    event->ignore();
}

void MaskedSegmentTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    if (!event->commitString().isEmpty())
        ApplyEdit(m_Engine.TextInput(CurrentEditState(), event->commitString()).Edit);
}

void MaskedSegmentTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    Internal::EditContextMenu::Show(this, event->globalPos(), [this] { PasteFromClipboard(); });
}

void MaskedSegmentTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // The X11 selection paste, through the same rules as any paste.
        event->accept();
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && !isReadOnly())
            PasteText(clipboard->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void MaskedSegmentTextBox::ApplyEdit(const std::optional<Internal::SegmentEdit> &edit)
{
    if (!edit || isReadOnly())
        return;
    setText(edit->Text);
    setCursorPosition(edit->Caret);
}

void MaskedSegmentTextBox::PasteText(const QString &clipboardText)
{
    ApplyEdit(m_Engine.Paste(CurrentEditState(), clipboardText));
}

void MaskedSegmentTextBox::PasteFromClipboard()
{
    PasteText(QGuiApplication::clipboard()->text());
}

void MaskedSegmentTextBox::CutSelection()
{
    if (!hasSelectedText())
        return;
    copy();
    ApplyEdit(m_Engine.DeleteSelection(CurrentEditState()));
}

void MaskedSegmentTextBox::ShowEmptyTemplateWhenCleared()
{
    if (m_Normalizing || !text().isEmpty())
        return;
    m_Normalizing = true;
    setText(m_Engine.DisplayText());
    m_Normalizing = false;
}

} // namespace Qv::Controls::Core
