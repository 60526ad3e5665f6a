#include "ScrollBarLayer.h"

#include <QPainter>

namespace Qv::Controls::Graphs::Rendering {

ScrollBarLayer::ScrollBarLayer()
    : m_Appearance(Layout::GraphAppearance::Default())
{ }

void ScrollBarLayer::SetAppearance(Layout::GraphAppearancePtr appearance)
{
    m_Appearance = appearance ? std::move(appearance) : Layout::GraphAppearance::Default();
}

void ScrollBarLayer::Render(QPainter &painter)
{
    const Layout::GraphScenePtr &scene = Scene();
    if (!scene || !scene->ScrollBar)
        return;
    const Layout::ScrollBarLayout &bar = *scene->ScrollBar;
    const Layout::GraphAppearance &a = *m_Appearance;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(a.ScrollBarTrackBrush);
    painter.drawRoundedRect(bar.Track, bar.Track.height() / 2, bar.Track.height() / 2);
    const QBrush &thumb = !bar.IsScrollable  ? a.ScrollBarTrackBrush
                          : m_IsThumbPressed ? a.ScrollBarThumbPressedBrush
                          : m_IsThumbHot     ? a.ScrollBarThumbHotBrush
                                             : a.ScrollBarThumbBrush;
    painter.setBrush(thumb);
    painter.drawRoundedRect(bar.Thumb, bar.Thumb.height() / 2, bar.Thumb.height() / 2);
    painter.restore();
}

} // namespace Qv::Controls::Graphs::Rendering
