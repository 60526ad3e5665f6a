#pragma once

#include "GraphRenderLayer.h"

#include "../Layout/GraphAppearance.h"

namespace Qv::Controls::Graphs::Rendering {

// The scroll-bar track and thumb.
class ScrollBarLayer final : public GraphRenderLayer
{
public:
    ScrollBarLayer();

    bool IsThumbHot() const noexcept { return m_IsThumbHot; }
    void SetThumbHot(bool hot) { m_IsThumbHot = hot; }
    bool IsThumbPressed() const noexcept { return m_IsThumbPressed; }
    void SetThumbPressed(bool pressed) { m_IsThumbPressed = pressed; }
    const Layout::GraphAppearancePtr &Appearance() const noexcept { return m_Appearance; }
    void SetAppearance(Layout::GraphAppearancePtr appearance);

    void Render(QPainter &painter) override;

private:
    bool m_IsThumbHot = false;
    bool m_IsThumbPressed = false;
    Layout::GraphAppearancePtr m_Appearance;
};

} // namespace Qv::Controls::Graphs::Rendering
