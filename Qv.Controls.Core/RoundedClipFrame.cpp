#include "RoundedClipFrame.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>

#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Qv::Controls::Core {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Styles::RoundedFrame;
using Styles::VisualTransitions;

class RoundedClipFrame::Overlay final : public QWidget
{
public:
    explicit Overlay(RoundedClipFrame *frame)
        : QWidget(frame)
        , m_Frame(frame)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        const QMargins b = m_Frame->m_Borders;
        // An edge without a line lies just outside the widget, so its stroke never shows.
        const QRectF outline = bounds.adjusted(b.left() ? 0 : -2, b.top() ? 0 : -2,
                                               b.right() ? 0 : 2, b.bottom() ? 0 : 2);
        QPainterPath outside;
        outside.addRect(bounds);
        outside = outside.subtracted(RoundedFrame::Path(outline, m_Frame->m_Corners));
        painter.fillPath(outside, VisualTransitions::ResolveColor(m_Frame->m_OutsideKey));
        const int width = std::max({b.left(), b.top(), b.right(), b.bottom()});
        if (width > 0)
            RoundedFrame::Paint(&painter, outline, m_Frame->m_Corners, QColor(Qt::transparent),
                                VisualTransitions::ResolveColor(m_Frame->ShownBorderColorKey()),
                                width);
    }

private:
    RoundedClipFrame *m_Frame;
};

RoundedClipFrame::RoundedClipFrame(QWidget *parent)
    : QWidget(parent)
    , m_Corners(RoundedFrame::Corners::All(7))
    , m_Borders(1, 1, 1, 1)
    , m_OutsideKey(Keys::SolidBackgroundFillColorBase)
    , m_BorderKey(Keys::ControlStrokeColorDefault)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_Overlay = new Overlay(this);
    // Asked once now, so that the device that speaks next is noted: the first Tab counts.
    Qv::Platform::Widgets::WidgetStates::LastInputWasKeyboard();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { FollowFocus(now); });
}

QString RoundedClipFrame::ShownBorderColorKey() const
{
    return m_KeyboardFocusWithin ? Keys::SystemAccentColor : m_BorderKey;
}

void RoundedClipFrame::FollowFocus(const QWidget *focused)
{
    const bool within = m_Content && m_Content->isAncestorOf(focused)
                        && Qv::Platform::Widgets::WidgetStates::LastInputWasKeyboard();
    if (within == m_KeyboardFocusWithin)
        return;
    m_KeyboardFocusWithin = within;
    m_Overlay->update();
}

void RoundedClipFrame::SetContent(QWidget *content)
{
    if (m_Content == content)
        return;
    delete m_Content;
    m_Content = content;
    if (content)
        layout()->addWidget(content);
    RaiseOverlay();
}

void RoundedClipFrame::SetCorners(RoundedFrame::Corners corners)
{
    m_Corners = corners;
    m_Overlay->update();
}

void RoundedClipFrame::SetBorders(QMargins borders)
{
    m_Borders = borders;
    m_Overlay->update();
}

bool RoundedClipFrame::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::LayoutRequest:
    case QEvent::Show:
        RaiseOverlay();
        break;
    case QEvent::StyleChange:
        if (m_Overlay)
            m_Overlay->update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void RoundedClipFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RaiseOverlay();
}

void RoundedClipFrame::RaiseOverlay()
{
    if (!m_Overlay)
        return;
    m_Overlay->setGeometry(rect());
    m_Overlay->raise();
}

} // namespace Qv::Controls::Core
