#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

namespace Internal {
class StatusLamp;
class ValueTransition;
} // namespace Internal

// A small round lamp with a label, for the status bar ("Generator is running", "Changes are
// saved"): amber while it has no status, green when the status is yes, red with a glow when it
// is no. State changes blend over 300 ms. The user cannot change it.
class StatusIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultSize = 18;
    static constexpr int TransitionMs = 300;

    // One colour of a gradient at its place along it (0 to 1).
    struct GradientStop
    {
        double At = 0;
        QColor Color;

        friend bool operator==(const GradientStop &, const GradientStop &) = default;
    };
    // The lamp's colours in one state: the filling (top to bottom), the flare ring (left to
    // right) and whether the red glow shows.
    struct LampPalette
    {
        std::vector<GradientStop> Filling;
        std::vector<GradientStop> Flare;
        bool Bloom = false;

        friend bool operator==(const LampPalette &, const LampPalette &) = default;
    };

    explicit StatusIndicator(QWidget *parent = nullptr);

    std::optional<bool> Status() const { return m_Status; }
    void SetStatus(std::optional<bool> status);
    QString Text() const;
    void SetText(const QString &text);
    // The lamp's width and height in pixels.
    int Size() const { return m_Size; }
    void SetSize(int size);
    // Shows or hides the lamp and the label together.
    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible);
    // The opacity of the whole indicator; with the style class fadingStatusIndicator every
    // change fades over 300 ms.
    double IndicatorOpacity() const { return m_Opacity; }
    void SetIndicatorOpacity(double opacity);

    QWidget *Lamp() const;
    QLabel *Label() const { return m_Label; }

    static LampPalette PaletteFor(std::optional<bool> status);
    // The palette on the way from one state to the next (each colour mixed by `progress`).
    static LampPalette Blend(const LampPalette &from, const LampPalette &to, double progress);

private:
    void ApplyOpacity(double opacity);

    std::optional<bool> m_Status;
    int m_Size = DefaultSize;
    bool m_Visible = true;
    double m_Opacity = 1.0;
    Internal::StatusLamp *m_Lamp;
    QLabel *m_Label;
    Internal::ValueTransition *m_Fade;
};

} // namespace Qv::Controls::Core
