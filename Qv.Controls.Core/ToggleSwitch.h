#pragma once

#include <QAbstractButton>

namespace Qv::Controls::Core {

// An on/off switch: a rounded track with a knob that slides to the right when the switch is on,
// and its text (if any) beside the track. The whole widget takes clicks; Space toggles it. Its
// look follows the `toggleSwitch` style class, or the plain accent look without it; colour
// changes ease over 150 ms and the knob slides over 200 ms. Derived switches (the theme switch)
// repaint the track their own way and keep the behaviour.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int TrackWidth = 40;
    static constexpr int TrackHeight = 20;
    static constexpr int KnobDiameter = 10;
    static constexpr int TextSpacing = 8;

    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the track stands in the widget: at the left, vertically centred.
    QRectF TrackRect() const;
    // The knob's place between off (0) and on (1) now, as the slide shows it.
    double KnobProgress() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void changeEvent(QEvent *event) override;

    // The track size of this kind of switch; the text stands beside it.
    virtual QSize TrackSize() const;
};

} // namespace Qv::Controls::Core
