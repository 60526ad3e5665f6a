#pragma once

#include "../Internal/FrameTransition.h"

#include <QPushButton>

namespace Qv::Controls::Core::Styles {

inline constexpr int PresetButtonWidth = 16;
inline constexpr int PresetButtonTransitionMs = 75;
inline constexpr double PresetButtonCornerRadius = 5;
inline constexpr double PresetButtonPressedScale = 0.95;
inline constexpr double PresetButtonDisabledOpacity = 0.5;
// The chevron it shows, and the inner space left of it.
inline constexpr int PresetButtonGlyphWidth = 7;
inline constexpr int PresetButtonGlyphHeight = 12;
inline constexpr int PresetButtonPaddingLeft = 3;

struct PresetButtonState
{
    bool Disabled = false;
    bool PointerOver = false;
    bool Focused = false;
    bool Pressed = false;
};

struct PresetButtonLook
{
    Internal::FrameLook Frame;
    QString Foreground;
    double Opacity = 1.0;
    double Scale = 1.0;

    friend bool operator==(const PresetButtonLook &, const PresetButtonLook &) = default;
};
// Pointer over and focus give the same secondary fill; the frame is secondary under the pointer
// and the primary text colour at 1.5 px with focus; pressed shrinks to 95 %; disabled (last, so it
// wins) shows the disabled colours at half opacity.
PresetButtonLook ResolvePresetButton(const PresetButtonState &state);

// The presets button: a narrow framed button with a right chevron, drawn by the look above with
// its 75 ms transitions.
class PresetButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit PresetButton(QWidget *parent = nullptr);

    PresetButtonState CurrentState() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void UpdateLook();

    Internal::FrameTransition *m_Frame;
    Internal::ValueTransition *m_Scale;
};

} // namespace Qv::Controls::Core::Styles
