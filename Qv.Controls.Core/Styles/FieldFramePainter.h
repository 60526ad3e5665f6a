#pragma once

#include <QMargins>
#include <QRectF>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QPainter;
class QStyleOption;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// The frame of a data-entry field (text box, combo box, date and time pickers): one rounded
// rectangle whose fill, stroke and stroke width follow the field's state, each change eased over
// 100 ms (linear). The stroke is painted antialiased inside the frame, so 1.5 px is 1.5 px.
class FieldFramePainter final
{
public:
    static constexpr int TransitionMs = 100;
    static constexpr double CornerRadius = 3;

    // What the frame shows: two colour keys and a width.
    struct Look
    {
        QString Fill;
        QString Stroke;
        double StrokeWidth = 1;

        bool operator==(const Look &) const = default;
    };

    // What one state sets; unset values keep those of the states below it.
    struct Layer
    {
        std::optional<QString> Fill;
        std::optional<QString> Stroke;
        std::optional<double> StrokeWidth;
    };

    // A field family's looks. The state layers apply in this order over the resting look, so a
    // later state wins where two hold (focus over pointer-over, disabled over focus, an error's
    // stroke over everything).
    struct Table
    {
        Look Rest;
        Layer PointerOver;
        Layer Pressed;
        Layer Focus;
        Layer Disabled;
        Layer Error;
        // Read-only fields change at once.
        int TransitionMs = FieldFramePainter::TransitionMs;
    };

    struct State
    {
        bool PointerOver = false;
        bool Pressed = false;
        // Focus on the field, or within it for fields that hold a text box.
        bool Focus = false;
        bool Disabled = false;
        bool Error = false;
    };

    // A line edit keeps 2 px of its own beside its text and 1 px above and below it; these are
    // the text margins that put its text at a field's padding instead.
    static constexpr QMargins LineEditOwnMargins{2, 1, 2, 1};
    static constexpr QMargins LineEditTextMargins(QMargins padding)
    {
        return padding - LineEditOwnMargins;
    }

    static Look Resolve(const Table &table, State state);
    // The state a style option and its widget show: pointer over (when enabled), focus (or the
    // forced focus look) and disabled.
    static State StateOf(const QStyleOption &option, const QWidget *widget);

    // The data-entry look of regular text boxes and combo boxes: hover and focus frames.
    static const Table &RegularField();
    // Read-only text boxes: the resting frame under the pointer and with focus.
    static const Table &ReadOnlyField();

    // Paints the frame in `rect`, easing the host's frame from what it shows to the look of the
    // state; returns that look.
    static Look Paint(QPainter *painter, const QRectF &rect, const QWidget *host,
                      const Table &table, State state, double cornerRadius = CornerRadius);
};

} // namespace Qv::Controls::Core::Styles
