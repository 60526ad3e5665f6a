#include "StudyGraphSurface.h"

#include <Orvane/Presentation/Graphs/EphemerisGraphAppearanceFactory.h>
#include <Orvane/Presentation/Graphs/GraphTimeAxisFactory.h>
#include <Qv.PresentationServices/AmbientServices.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace Orvane::ViewModels::Graphs {

using Orvane::Presentation::Graphs::EphemerisGraphAppearanceFactory;
using Qv::AppServices::SwissEph::Settings::GraphSettings;
using Qv::Controls::Graphs::GraphData;
using Qv::Controls::Graphs::GraphViewport;
using Qv::Controls::Graphs::Layout::GraphAppearancePtr;
using Qv::Controls::Graphs::Layout::ObservableThemeResourceSource;

namespace {

bool OnUIThread()
{
    const auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The application's theme, when the program registered one.
std::shared_ptr<ObservableThemeResourceSource> ApplicationTheme()
{
    auto *provider = Qv::PresentationServices::AmbientServices::Provider();
    return provider ? provider->GetService<ObservableThemeResourceSource>() : nullptr;
}

template<typename T>
bool SameValue(const std::shared_ptr<const T> &a, const std::shared_ptr<const T> &b)
{
    return a == b || (a && b && *a == *b);
}

} // namespace

StudyGraphSurface::StudyGraphSurface(DataFactory dataFactory, LineStyles lineStyles,
                                     std::shared_ptr<GraphSettingsService> settingsService,
                                     std::shared_ptr<IAxisRangeOverrideStore> overrideStore,
                                     std::function<void()> dirtySetter)
    : m_DataFactory(std::move(dataFactory))
    , m_LineStyles(std::move(lineStyles))
    , m_SettingsService(std::move(settingsService))
    , m_OverrideStore(std::move(overrideStore))
    , m_DirtySetter(std::move(dirtySetter))
{
    if (!m_DataFactory)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("dataFactory"));
    if (!m_OverrideStore)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("overrideStore"));
    if (!m_DirtySetter)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("dirtySetter"));

    if (OnUIThread()) {
        m_Appearance = BuildAppearance();
    } else {
        // Off the UI thread the theme cannot be read; the palette follows once the UI thread
        // gets to the posted rebuild, where this surface then lives.
        m_Appearance
            = EphemerisGraphAppearanceFactory::Create(CurrentSettings(), nullptr, m_LineStyles);
        if (auto *app = QCoreApplication::instance())
            moveToThread(app->thread());
        RunOnUIThread([this] { RebuildAppearance(); });
    }
    m_Data = std::make_shared<const GraphData>(m_DataFactory());
    m_Viewport = BuildDefaultViewport();

    if (m_SettingsService)
        m_SettingsHandler = m_SettingsService->AddChangedHandler(
            [this](auto &) { RunOnUIThread([this] { RebuildAppearance(); }); }, this);
    if (const auto theme = ApplicationTheme())
        m_ThemeHandler = connect(theme.get(), &ObservableThemeResourceSource::Changed, this,
                                 [this] { RunOnUIThread([this] { RebuildAppearance(); }); });
}

StudyGraphSurface::~StudyGraphSurface()
{
    Dispose();
}

void StudyGraphSurface::SetData(std::shared_ptr<const GraphData> data)
{
    if (SameValue(m_Data, data))
        return;
    SetProperty(m_Data, std::move(data), QStringLiteral("Data"), &StudyGraphSurface::DataChanged);
}

void StudyGraphSurface::RebuildData()
{
    SetData(std::make_shared<const GraphData>(m_DataFactory()));
}

void StudyGraphSurface::SetAppearance(GraphAppearancePtr appearance)
{
    if (SameValue(m_Appearance, appearance))
        return;
    SetProperty(m_Appearance, std::move(appearance), QStringLiteral("Appearance"),
                &StudyGraphSurface::AppearanceChanged);
}

void StudyGraphSurface::SetViewport(std::optional<GraphViewport> viewport)
{
    if (!SetProperty(m_Viewport, std::move(viewport), QStringLiteral("Viewport"),
                     &StudyGraphSurface::ViewportChanged))
        return;
    if (m_Viewport && m_OverrideStore->Replace(m_Viewport->ValueAxisRanges()))
        m_DirtySetter();
}

GraphViewport StudyGraphSurface::BuildDefaultViewport() const
{
    const auto &timeAxis = m_Data->TimeAxis();
    const double span
        = std::min(Orvane::Presentation::Graphs::GraphTimeAxisFactory::DefaultVisibleSpanDays,
                   timeAxis.MaxX - timeAxis.MinX);
    const auto overrides = m_OverrideStore->Read();
    if (overrides.isEmpty())
        return GraphViewport(timeAxis.MaxX - span, timeAxis.MaxX);
    return GraphViewport(timeAxis.MaxX - span, timeAxis.MaxX, overrides);
}

void StudyGraphSurface::RebuildAppearance()
{
    SetAppearance(BuildAppearance());
}

GraphAppearancePtr StudyGraphSurface::BuildAppearance() const
{
    const auto theme = ApplicationTheme();
    return EphemerisGraphAppearanceFactory::Create(CurrentSettings(), theme.get(), m_LineStyles);
}

void StudyGraphSurface::RunOnUIThread(std::function<void()> action)
{
    if (OnUIThread()) {
        action();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void StudyGraphSurface::Dispose()
{
    if (m_IsDisposed)
        return;
    m_IsDisposed = true;
    if (m_SettingsService && m_SettingsHandler) {
        m_SettingsService->RemoveChangedHandler(*m_SettingsHandler);
        m_SettingsHandler.reset();
    }
    if (m_ThemeHandler) {
        disconnect(m_ThemeHandler);
        m_ThemeHandler = {};
    }
}

const GraphSettings &StudyGraphSurface::CurrentSettings() const
{
    static const GraphSettings s_Defaults;
    return m_SettingsService ? m_SettingsService->Current() : s_Defaults;
}

} // namespace Orvane::ViewModels::Graphs
