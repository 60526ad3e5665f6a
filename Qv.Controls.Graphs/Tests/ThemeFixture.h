#pragma once

#include <Qv.Controls.Graphs.Widgets/GraphThemeResourceSource.h>
#include <Qv.Platform.Widgets/TestSupport/TestTheme.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Controls::Graphs::Tests {

// The test theme's light or dark variant, as the graph reads it through its adapter.
class ThemeFixture final
{
public:
    explicit ThemeFixture(bool dark)
    {
        TestSupport::TestTheme::Load(m_Registry);
        m_Registry.SetVariant(dark ? Platform::Widgets::ThemeVariant::Dark
                                   : Platform::Widgets::ThemeVariant::Light);
    }

    const Layout::IThemeResourceSource &Source() const { return m_Source; }
    QColor Color(const QString &key) const { return m_Registry.Color(key); }

private:
    Platform::Widgets::ThemeRegistry m_Registry;
    GraphThemeResourceSource m_Source{m_Registry};
};

} // namespace Qv::Controls::Graphs::Tests
