#include "PositiveIntegerTextBox.h"

#include "InputKey.h"
#include "Internal/EditContextMenu.h"
#include "ValueConverters/ValueConverters.h"

#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace Qv::Controls::Core {

PositiveIntegerTextBox::PositiveIntegerTextBox(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("PositiveIntegerTextBoxControl"));
    Qv::Platform::Widgets::StyleClasses::Add(this, QStringLiteral("regularTextBox"));
    // Dropped text would bypass the digit rule.
    setAcceptDrops(false);
}

void PositiveIntegerTextBox::SetNumber(std::optional<std::int32_t> number)
{
    StoreNumber(CoerceNumber(number, m_MinValue, m_MaxValue));
}

void PositiveIntegerTextBox::StoreNumber(std::optional<std::int32_t> number)
{
    if (number == m_Number)
        return;
    m_Number = number;
    ShowNumber();
    emit NumberChanged(m_Number);
    m_Source.Push(m_Number);
}

void PositiveIntegerTextBox::SetMinValue(std::int32_t minValue)
{
    m_MinValue = minValue;
    SetNumber(m_Number);
}

void PositiveIntegerTextBox::SetMaxValue(std::int32_t maxValue)
{
    m_MaxValue = maxValue;
    SetNumber(m_Number);
}

void PositiveIntegerTextBox::BindNumber(
    Qv::Platform::Widgets::ValueSource<std::optional<std::int32_t>>::Reader read,
    Qv::Platform::Widgets::ValueSource<std::optional<std::int32_t>>::Writer write)
{
    m_Source.Bind(std::move(read), std::move(write));
    RefreshNumberFromSource();
}

void PositiveIntegerTextBox::RefreshNumberFromSource()
{
    m_Source.Pull([this](std::optional<std::int32_t> value) { SetNumber(value); });
}

std::optional<std::int32_t> PositiveIntegerTextBox::CoerceNumber(std::optional<std::int32_t> value,
                                                                 std::int32_t minValue,
                                                                 std::int32_t maxValue)
{
    if (!value)
        return value;
    const std::int32_t lower = minValue > 0 ? minValue : 1;
    if (maxValue < lower)
        return value;
    return std::clamp(*value, lower, maxValue);
}

bool PositiveIntegerTextBox::IsAllDigits(const QString &text)
{
    return !text.isEmpty() && InputKey::KeepDigits(text).size() == text.size();
}

std::optional<std::int32_t> PositiveIntegerTextBox::TryParseEntry(const QString &text)
{
    if (text.isNull())
        return std::nullopt;
    if (const auto number = ValueConverters::TextToInteger(text))
        return number;
    if (IsAllDigits(text))
        return DefaultMaxValue;
    return std::nullopt;
}

void PositiveIntegerTextBox::CommitText()
{
    if (const auto number = TryParseEntry(text())) {
        SetNumber(number);
    } else {
        SetNumber(std::nullopt);
        // A source that cannot hold none puts its own number back.
        m_Source.WriteAndReadBack(m_Number,
                                  [this](std::optional<std::int32_t> value) { SetNumber(value); });
    }
    SyncTextToNumber();
}

void PositiveIntegerTextBox::ShowNumber()
{
    setText(m_Number ? ValueConverters::IntegerToText(QVariant(*m_Number)) : QString());
}

void PositiveIntegerTextBox::SyncTextToNumber()
{
    const QString expected
        = m_Number ? ValueConverters::IntegerToText(QVariant(*m_Number)) : QString();
    if (text() == expected)
        return;
    setText(expected);
    setCursorPosition(int(expected.size()));
}

bool PositiveIntegerTextBox::IsSwallowedKey(const QKeyEvent *event)
{
    const int key = event->key();
    if (InputKey::IsNavigationKey(key) || key == Qt::Key_Backspace || key == Qt::Key_Delete
        || key == Qt::Key_Escape)
        return false;
    if (InputKey::IsNumericKey(key))
        return false;
    return !(event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
             || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Undo)
             || event->matches(QKeySequence::Redo));
}

void PositiveIntegerTextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        PasteDigits(QGuiApplication::clipboard()->text());
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CommitText();
        QLineEdit::keyPressEvent(event);
        // Enter goes on to the window's default button.
        event->ignore();
        return;
    }
    const QString typed = event->text();
    if ((!typed.isEmpty() && typed.at(0).isPrint() && !IsAllDigits(typed))
        || IsSwallowedKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PositiveIntegerTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty() || IsAllDigits(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    event->accept();
}

void PositiveIntegerTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or popup of the box itself takes focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason)
        CommitText();
}

void PositiveIntegerTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    Internal::EditContextMenu::Show(
        this, event->globalPos(), [this] { PasteDigits(QGuiApplication::clipboard()->text()); },
        [this] { cut(); });
}

void PositiveIntegerTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            PasteDigits(clipboard->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PositiveIntegerTextBox::PasteDigits(const QString &clipboardText)
{
    if (isReadOnly())
        return;
    const QString digits = InputKey::KeepDigits(clipboardText);
    if (!digits.isEmpty())
        insert(digits);
}

} // namespace Qv::Controls::Core
