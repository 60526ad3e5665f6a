#pragma once

#include <Qv.Platform.Widgets/ValueSource.h>

#include <QLineEdit>

#include <cstdint>
#include <limits>
#include <optional>

namespace Qv::Controls::Core {

// A text box for a whole number of one or more (a step interval). It takes digits only, typed
// or pasted, and turns its text into Number only when the user leaves it or presses Enter,
// keeping the number between MinValue and MaxValue. Text that cannot be read empties the value
// and lets the bound source put its own value back.
class PositiveIntegerTextBox final : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr std::int32_t DefaultMinValue = 1;
    static constexpr std::int32_t DefaultMaxValue = std::numeric_limits<std::int32_t>::max();

    explicit PositiveIntegerTextBox(QWidget *parent = nullptr);

    std::optional<std::int32_t> Number() const { return m_Number; }
    // Coerced into the bounds; a change shows the number and goes to the bound source.
    void SetNumber(std::optional<std::int32_t> number);
    std::int32_t MinValue() const { return m_MinValue; }
    // Re-coerces Number at once.
    void SetMinValue(std::int32_t minValue);
    std::int32_t MaxValue() const { return m_MaxValue; }
    void SetMaxValue(std::int32_t maxValue);

    // Binds Number two-way: the source's value is shown now, and every change of Number is
    // written to the source.
    void BindNumber(Qv::Platform::Widgets::ValueSource<std::optional<std::int32_t>>::Reader read,
                    Qv::Platform::Widgets::ValueSource<std::optional<std::int32_t>>::Writer write);
    // Shows the bound source's value again (call it when the source announces a change).
    void RefreshNumberFromSource();

    // Reads the text into Number (on focus loss and Enter).
    void CommitText();

    // None stays none; otherwise clamped to [max(MinValue, 1), MaxValue], unless MaxValue lies
    // below that lower bound, when the value passes unchanged.
    static std::optional<std::int32_t> CoerceNumber(std::optional<std::int32_t> value,
                                                    std::int32_t minValue, std::int32_t maxValue);
    // A whole number with blanks around it and a sign allowed; a run of digits too long for 32
    // bits reads as the largest 32-bit number; anything else (an empty text too) reads as none.
    static std::optional<std::int32_t> TryParseEntry(const QString &text);

signals:
    void NumberChanged(std::optional<std::int32_t> number);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Keys a whole-number box has no use for are taken here, so that they type and trigger
    // nothing.
    static bool IsSwallowedKey(const QKeyEvent *event);
    static bool IsAllDigits(const QString &text);

    void StoreNumber(std::optional<std::int32_t> number);
    void ShowNumber();
    void SyncTextToNumber();
    void PasteDigits(const QString &clipboardText);

    std::optional<std::int32_t> m_Number;
    std::int32_t m_MinValue = DefaultMinValue;
    std::int32_t m_MaxValue = DefaultMaxValue;
    Qv::Platform::Widgets::ValueSource<std::optional<std::int32_t>> m_Source;
};

} // namespace Qv::Controls::Core
