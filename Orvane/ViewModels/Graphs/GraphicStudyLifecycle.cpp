#include "GraphicStudyLifecycle.h"

#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.PresentationServices/AmbientServices.h>

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QThread>

#include <coroutine>

namespace Orvane::ViewModels::Graphs {

using Qv::AppServices::SwissEph::Settings::IGraphSettingsService;
using Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel;
using Qv::Controls::SwissEph::ViewModels::RecordGeneratorStudyViewModel;

namespace {

// Awaited, goes on from the event loop of the UI thread, also when already there.
struct ResumeOnUiThread
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        const auto *app = QCoreApplication::instance();
        Qv::Platform::Async::PostToThread(app ? app->thread() : QThread::currentThread(),
                                          [handle] { handle.resume(); });
    }
    void await_resume() const noexcept { }
};

} // namespace

GraphicStudyLifecycle::GraphicStudyLifecycle(
    Owner *owner, std::shared_ptr<Qv::RecordGenerators::Studies::RecordGeneratorStudy> model,
    StudyGraphSurface::DataFactory dataFactory, StudyGraphSurface::LineStyles lineStyles,
    std::shared_ptr<IAxisRangeOverrideStore> overrideStore, std::function<bool()> seriesClearer,
    std::function<bool()> planeDiscarder,
    std::function<void(Qv::Platform::PropertyName)> ownerNotifier)
    : m_Owner(owner)
    , m_Model(std::move(model))
    , m_SeriesClearer(std::move(seriesClearer))
    , m_PlaneDiscarder(std::move(planeDiscarder))
    , m_OwnerNotifier(std::move(ownerNotifier))
{
    if (!m_Owner)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("owner"));
    if (!m_Model)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("model"));
    if (!m_SeriesClearer)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("seriesClearer"));
    if (!m_PlaneDiscarder)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("planeDiscarder"));
    if (!m_OwnerNotifier)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("ownerNotifier"));

    auto settingsService
        = Qv::PresentationServices::AmbientServices::GetService<IGraphSettingsService>();
    m_Surface = std::make_unique<StudyGraphSurface>(
        std::move(dataFactory), std::move(lineStyles), std::move(settingsService),
        std::move(overrideStore), [this] { SetOwnerDirty(); });

    m_Subscriptions = {
        connect(m_Surface.get(), &StudyGraphSurface::DataChanged, this,
                [this] { m_OwnerNotifier(GraphDataProperty); }),
        connect(m_Surface.get(), &StudyGraphSurface::AppearanceChanged, this,
                [this] { m_OwnerNotifier(GraphAppearanceProperty); }),
        connect(m_Surface.get(), &StudyGraphSurface::ViewportChanged, this,
                [this] { m_OwnerNotifier(GraphViewportProperty); }),
        connect(m_Owner, &EphemerisGeneratorStudyViewModel::ResultsGenerated, this,
                &GraphicStudyLifecycle::RebuildDataAndResetViewport),
        connect(m_Owner, &RecordGeneratorStudyViewModel::MetricSelectionsChanged, this,
                [this] { m_Surface->RebuildData(); }),
        connect(m_Owner, &RecordGeneratorStudyViewModel::RecordColumnsChanged, this,
                [this] { m_Surface->RebuildData(); }),
        connect(m_Owner, &EphemerisGeneratorStudyViewModel::ReferencePlaneChanged, this,
                [this] {
                    if (m_PlaneDiscarder())
                        SetOwnerDirty();
                    RebuildDataAndResetViewport();
                }),
    };
    // The settings whose change moves the graph's span or its clock.
    const auto onTimeAxisSetting = [this](auto signal) {
        m_Subscriptions.push_back(
            connect(m_Owner, signal, this, &GraphicStudyLifecycle::OnTimeAxisSettingChanged));
    };
    onTimeAxisSetting(&EphemerisGeneratorStudyViewModel::StartDateTimeChanged);
    onTimeAxisSetting(&EphemerisGeneratorStudyViewModel::EndDateTimeChanged);
    onTimeAxisSetting(&RecordGeneratorStudyViewModel::StartTimeChanged);
    onTimeAxisSetting(&RecordGeneratorStudyViewModel::TimeUnitChanged);
    onTimeAxisSetting(&EphemerisGeneratorStudyViewModel::LocationChanged);
}

GraphicStudyLifecycle::~GraphicStudyLifecycle()
{
    Dispose();
}

void GraphicStudyLifecycle::RebuildDataAndResetViewport()
{
    m_Surface->RebuildData();
    m_Surface->SetViewport(m_Surface->BuildDefaultViewport());
}

void GraphicStudyLifecycle::ClearSeries()
{
    if (!m_SeriesClearer())
        return;
    m_Owner->SetRecordCount(QString());
    RebuildDataAndResetViewport();
    // The series of a long run are large: what they held goes back to the system.
    Qv::Platform::ReturnFreedMemory();
}

QCoro::Task<void> GraphicStudyLifecycle::UpdateStats()
{
    const QPointer<GraphicStudyLifecycle> self(this);
    co_await ResumeOnUiThread{};
    if (!self)
        co_return;
    m_Owner->SetRecordCount(QLocale().toString(qlonglong(SampleCount())));
}

qsizetype GraphicStudyLifecycle::SampleCount() const
{
    if (const auto *study = dynamic_cast<const Models::GraphicEphemeridesStudy *>(m_Model.get()))
        return study->Series() ? qsizetype(study->Series()->JulianDays().size()) : 0;
    if (const auto *study
        = dynamic_cast<const Models::GraphicAspectEphemeridesStudy *>(m_Model.get()))
        return study->Series() ? qsizetype(study->Series()->JulianDays().size()) : 0;
    return 0;
}

void GraphicStudyLifecycle::Dispose()
{
    if (m_IsDisposed)
        return;
    m_IsDisposed = true;
    disconnect(m_Subscriptions.front());
    m_Surface->Dispose();
    for (auto it = m_Subscriptions.begin() + 1; it != m_Subscriptions.end(); ++it)
        disconnect(*it);
    m_Subscriptions.clear();
}

void GraphicStudyLifecycle::SetOwnerDirty()
{
    // Every edit is announced, also on a study that is dirty already: the workspace counts them
    // to notice edits made while it saves.
    m_Owner->SetIsDirty(true);
}

void GraphicStudyLifecycle::OnTimeAxisSettingChanged()
{
    if (m_Owner->IsLocked())
        return;
    RebuildDataAndResetViewport();
}

} // namespace Orvane::ViewModels::Graphs
