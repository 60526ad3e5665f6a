#include "GraphThemeResourceSource.h"

#include <Qv.Controls.Graphs/Layout/GraphThemePalette.h>

namespace Qv::Controls::Graphs {

namespace Graph = Layout;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

GraphThemeResourceSource::GraphThemeResourceSource(const ThemeRegistry &registry, QObject *parent)
    : ObservableThemeResourceSource(parent)
    , m_Registry(registry)
{
    connect(&registry, &ThemeRegistry::ThemeChanged, this, &GraphThemeResourceSource::Changed);
}

std::shared_ptr<const Graph::ThemeVariant> GraphThemeResourceSource::ActualThemeVariant() const
{
    return m_Registry.Variant() == ThemeVariant::Dark ? Graph::ThemeVariant::Dark()
                                                      : Graph::ThemeVariant::Light();
}

QVariant GraphThemeResourceSource::FindResource(const QString &key,
                                                const Graph::ThemeVariant *variant) const
{
    const ThemeVariant which = !variant                                    ? m_Registry.Variant()
                               : Graph::GraphThemePalette::IsDark(variant) ? ThemeVariant::Dark
                                                                           : ThemeVariant::Light;
    return m_Registry.Find(key, which);
}

} // namespace Qv::Controls::Graphs
