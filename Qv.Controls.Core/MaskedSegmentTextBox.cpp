#include "MaskedSegmentTextBox.h"

#include "Internal/EditContextMenu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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

void MaskedSegmentTextBox::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    const QString shown = text();
    const QChar prompt = m_Engine.PromptChar();
    if (!m_Ground || !shown.contains(QString(2, prompt)))
        return;
    // The line edit puts a character boundary 5 px right of the caret rectangle's left side; the
    // other boundaries lie as far from it as the text between them is wide.
    const QFontMetricsF metrics(font());
    const QRect caret = cursorRect();
    const double origin = caret.x() + 5 - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int from = hasSelectedText() ? selectionStart() : -1;
    const int to = hasSelectedText() ? selectionEnd() : -1;
    QPainter painter(this);
    const QColor ground = m_Ground();
    for (int i = 1; i < shown.size(); ++i) {
        if (shown[i - 1] != prompt || shown[i] != prompt)
            continue;
        // The caret and a selection's band stay whole.
        if ((hasFocus() && i == cursorPosition()) || (i > from && i < to))
            continue;
        const int x = qRound(origin + metrics.horizontalAdvance(shown.left(i))) - 1;
        painter.fillRect(QRect(x, caret.top(), 1, caret.height()), ground);
    }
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
