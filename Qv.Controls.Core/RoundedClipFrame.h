#pragma once

#include <Qv.Controls.Core/Styles/RoundedFrame.h>

#include <QMargins>
#include <QPointer>
#include <QWidget>

namespace Qv::Controls::Core {

// A frame that cuts its content along rounded corners and draws its outline over the content,
// while every click reaches the content beneath the outline. The content fills the frame; an
// overlay above it paints the area outside the curve in the colour behind the frame (one plain
// colour, as in every view of the program) and strokes the outline. Its style classes
// `roundedGridClip` (top corners 7, no bottom edge) and `roundedListClip` (all corners 7) set
// the corners and edges; views may change them afterwards. While the keyboard has moved the
// focus into the content (a list or grid, whose items show no focus of their own), the outline
// takes the accent colour.
class RoundedClipFrame : public QWidget
{
    Q_OBJECT

public:
    explicit RoundedClipFrame(QWidget *parent = nullptr);

    // The frame's one child; the frame takes it over.
    void SetContent(QWidget *content);
    QWidget *Content() const { return m_Content; }

    void SetCorners(Styles::RoundedFrame::Corners corners);
    Styles::RoundedFrame::Corners Corners() const { return m_Corners; }
    // Whole-pixel outline widths per edge (0: no line on that edge).
    void SetBorders(QMargins borders);
    QMargins Borders() const { return m_Borders; }
    // The key the outline is drawn in now.
    QString ShownBorderColorKey() const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Overlay;
    friend class Overlay;

    void RaiseOverlay();
    void FollowFocus(const QWidget *focused);

    QPointer<QWidget> m_Content;
    Overlay *m_Overlay = nullptr;
    Styles::RoundedFrame::Corners m_Corners;
    QMargins m_Borders;
    QString m_OutsideKey;
    QString m_BorderKey;
    bool m_KeyboardFocusWithin = false;
};

} // namespace Qv::Controls::Core
