#pragma once

#include "IAxisRangeOverrideStore.h"

#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.Controls.Graphs/GraphData.h>
#include <Qv.Controls.Graphs/GraphViewport.h>
#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>
#include <Qv.Controls.Graphs/Layout/ObservableThemeResourceSource.h>
#include <Qv.Platform/ObservableObject.h>

#include <QHash>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>

namespace Orvane::ViewModels::Graphs {

// The three inputs a study's graph control binds to: the data, the look and the visible window.
// Each is stored only when it differs from the one held. The look follows the graph colour
// settings and the theme; a window handed back with other value-axis ranges is written to the
// study as its overrides.
class StudyGraphSurface final : public Qv::Platform::ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(
        std::shared_ptr<const Qv::Controls::Graphs::GraphData> Data READ Data NOTIFY DataChanged)
    Q_PROPERTY(Qv::Controls::Graphs::Layout::GraphAppearancePtr Appearance READ Appearance NOTIFY
                   AppearanceChanged)
    Q_PROPERTY(std::optional<Qv::Controls::Graphs::GraphViewport> Viewport READ Viewport WRITE
                   SetViewport NOTIFY ViewportChanged)

public:
    static constexpr Qv::Platform::PropertyName DataProperty{u"Data"};
    static constexpr Qv::Platform::PropertyName AppearanceProperty{u"Appearance"};
    static constexpr Qv::Platform::PropertyName ViewportProperty{u"Viewport"};

    using DataFactory = std::function<Qv::Controls::Graphs::GraphData()>;
    using LineStyles = QHash<QString, Qv::Controls::Graphs::Layout::SeriesDashStyle>;
    using GraphSettingsService = Qv::AppServices::SwissEph::Settings::IGraphSettingsService;

    // Computes the first data, look and window at once; the window's overrides are the study's,
    // and nothing is written back. Without a settings service the look uses the default colours;
    // without a theme source in the ambient services, the default palette.
    StudyGraphSurface(DataFactory dataFactory, LineStyles lineStyles,
                      std::shared_ptr<GraphSettingsService> settingsService,
                      std::shared_ptr<IAxisRangeOverrideStore> overrideStore,
                      std::function<void()> dirtySetter);
    ~StudyGraphSurface() override;

    const std::shared_ptr<const Qv::Controls::Graphs::GraphData> &Data() const { return m_Data; }
    // Set by the surface and its life cycle only.
    void SetData(std::shared_ptr<const Qv::Controls::Graphs::GraphData> data);
    // New data from the factory.
    void RebuildData();
    const Qv::Controls::Graphs::Layout::GraphAppearancePtr &Appearance() const
    {
        return m_Appearance;
    }
    const std::optional<Qv::Controls::Graphs::GraphViewport> &Viewport() const
    {
        return m_Viewport;
    }
    // A window whose value-axis ranges differ from the study's overrides replaces them and makes
    // the study dirty; moving only in time does not.
    void SetViewport(std::optional<Qv::Controls::Graphs::GraphViewport> viewport);

    // The last 1095.75 days of the time axis (all of a shorter one), with the study's overrides.
    Qv::Controls::Graphs::GraphViewport BuildDefaultViewport() const;
    void RebuildAppearance();
    // The look of the current graph settings and theme.
    Qv::Controls::Graphs::Layout::GraphAppearancePtr BuildAppearance() const;
    // At once on the UI thread, else posted there.
    void RunOnUIThread(std::function<void()> action);

    // Stops following the settings and the theme; the three values stay.
    void Dispose();

signals:
    void DataChanged();
    void AppearanceChanged();
    void ViewportChanged();

private:
    const Qv::AppServices::SwissEph::Settings::GraphSettings &CurrentSettings() const;
    void SetAppearance(Qv::Controls::Graphs::Layout::GraphAppearancePtr appearance);

    DataFactory m_DataFactory;
    LineStyles m_LineStyles;
    std::shared_ptr<GraphSettingsService> m_SettingsService;
    std::shared_ptr<IAxisRangeOverrideStore> m_OverrideStore;
    std::function<void()> m_DirtySetter;

    std::shared_ptr<const Qv::Controls::Graphs::GraphData> m_Data;
    Qv::Controls::Graphs::Layout::GraphAppearancePtr m_Appearance;
    std::optional<Qv::Controls::Graphs::GraphViewport> m_Viewport;

    std::optional<int> m_SettingsHandler;
    QMetaObject::Connection m_ThemeHandler;
    bool m_IsDisposed = false;
};

} // namespace Orvane::ViewModels::Graphs
