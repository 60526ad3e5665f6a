#pragma once

#include <Qv.Controls.Graphs/Layout/ObservableThemeResourceSource.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Controls::Graphs {

// The theme registry as the graph engine reads it: the current variant and any resource by key.
// Changed follows every variant switch, so a graph can rebuild its palette and repaint.
class GraphThemeResourceSource final : public Layout::ObservableThemeResourceSource
{
    Q_OBJECT

public:
    explicit GraphThemeResourceSource(const Qv::Platform::Widgets::ThemeRegistry &registry
                                      = Qv::Platform::Widgets::ThemeRegistry::Current(),
                                      QObject *parent = nullptr);

    std::shared_ptr<const Layout::ThemeVariant> ActualThemeVariant() const override;
    // A null variant means the current one; a variant that is or inherits from dark reads the
    // dark values.
    QVariant FindResource(const QString &key, const Layout::ThemeVariant *variant) const override;

private:
    const Qv::Platform::Widgets::ThemeRegistry &m_Registry;
};

} // namespace Qv::Controls::Graphs
