#include "GraphicAspectEphemeridesStudyViewModel.h"

#include "Graphs/GraphicStudyHooks.h"

#include <Orvane/Services/Graphs/AspectGraphDataFactory.h>
#include <Orvane/Services/Graphs/AspectMetricLineStyles.h>
#include <Qv.Platform/Async.h>
#include <Qv.RecordGenerators/Factories/BodyPairsFactory.h>

namespace Orvane::ViewModels {

using Orvane::Services::Graphs::AspectGraphDataFactory;
using Qv::Controls::SwissEph::ViewModels::ViewModelServices;
using Qv::SwissEphemeris::AspectMetric;

namespace {

AspectMetricOffer GraphOffer()
{
    return {[] {
                return AspectMetricOffer::Items(
                    std::vector<AspectMetric>(AspectGraphDataFactory::PlotOrder.begin(),
                                              AspectGraphDataFactory::PlotOrder.end()));
            },
            {AspectMetric::Separation}};
}

} // namespace

GraphicAspectEphemeridesStudyViewModel::GraphicAspectEphemeridesStudyViewModel(
    std::shared_ptr<Models::GraphicAspectEphemeridesStudy> model, QObject *parent)
    : GraphicAspectEphemeridesStudyViewModel(std::move(model), ViewModelServices::Resolve(), parent)
{ }

GraphicAspectEphemeridesStudyViewModel::GraphicAspectEphemeridesStudyViewModel(
    std::shared_ptr<Models::GraphicAspectEphemeridesStudy> model,
    std::shared_ptr<ViewModelServices> services, QObject *parent)
    : AspectPairStudyViewModelBase(model, std::move(services), GraphOffer(), parent)
    , m_Model(std::move(model))
{
    const auto study = m_Model;
    m_Lifecycle = std::make_unique<Graphs::GraphicStudyLifecycle>(
        this, m_Model, [study] { return AspectGraphDataFactory::Create(*study); },
        Services::Graphs::AspectMetricLineStyles::Styles(),
        Graphs::OverrideStoreOf<AspectGraphDataFactory>(m_Model),
        [study] { return Graphs::DiscardSeries(*study); },
        [study] {
            return Graphs::DiscardOverrides(*study,
                                            {AspectMetric::CycleAngle, AspectMetric::Separation});
        },
        [this](const QString &propertyName) { NotifyGraphProperty(propertyName); });
    if (m_Model->Series() && !m_Model->Series()->JulianDays().empty()) {
        SetIsLockedQuietly(true);
        SetIsRunCompleteQuietly(true);
        Qv::Platform::Async::FireAndForget(UpdateStats());
    }
    // The base could only judge its own conditions.
    SetIsParametersDefinedQuietly(ParametersAreDefined());
    InitializeCoordinateOrigins();
}

GraphicAspectEphemeridesStudyViewModel::~GraphicAspectEphemeridesStudyViewModel() = default;

const std::shared_ptr<const Qv::Controls::Graphs::GraphData> &
GraphicAspectEphemeridesStudyViewModel::GraphData() const
{
    return m_Lifecycle->Surface()->Data();
}

const Qv::Controls::Graphs::Layout::GraphAppearancePtr &
GraphicAspectEphemeridesStudyViewModel::GraphAppearance() const
{
    return m_Lifecycle->Surface()->Appearance();
}

const std::optional<Qv::Controls::Graphs::GraphViewport> &
GraphicAspectEphemeridesStudyViewModel::GraphViewport() const
{
    return m_Lifecycle->Surface()->Viewport();
}

void GraphicAspectEphemeridesStudyViewModel::SetGraphViewport(
    std::optional<Qv::Controls::Graphs::GraphViewport> viewport)
{
    m_Lifecycle->Surface()->SetViewport(std::move(viewport));
}

bool GraphicAspectEphemeridesStudyViewModel::ParametersAreDefined() const
{
    if (!AspectPairStudyViewModelBase::ParametersAreDefined())
        return false;
    const auto set = m_Model->EphemerisBodies();
    return set
           && !Qv::RecordGenerators::Factories::BodyPairsFactory::GetValidBodyPairs(
                   *set, m_Model->InnerBodies(), m_Model->OuterBodies())
                   .empty();
}

void GraphicAspectEphemeridesStudyViewModel::ClearResults()
{
    AspectPairStudyViewModelBase::ClearResults();
    if (m_Lifecycle)
        m_Lifecycle->ClearSeries();
}

QCoro::Task<void> GraphicAspectEphemeridesStudyViewModel::UpdateStats()
{
    if (!m_Lifecycle)
        co_return;
    auto updating = m_Lifecycle->UpdateStats();
    co_await std::move(updating);
}

QCoro::Task<void> GraphicAspectEphemeridesStudyViewModel::ExportResultsToCsv(
    QString, std::vector<Qv::RecordGenerators::Export::ExportColumn>)
{
    co_return;
}

void GraphicAspectEphemeridesStudyViewModel::Dispose(bool disposing)
{
    if (disposing && m_Lifecycle)
        m_Lifecycle->Dispose();
    AspectPairStudyViewModelBase::Dispose(disposing);
}

void GraphicAspectEphemeridesStudyViewModel::NotifyGraphProperty(const QString &propertyName)
{
    if (propertyName == QLatin1String("GraphData"))
        OnPropertyChanged(propertyName, &GraphicAspectEphemeridesStudyViewModel::GraphDataChanged);
    else if (propertyName == QLatin1String("GraphAppearance"))
        OnPropertyChanged(propertyName,
                          &GraphicAspectEphemeridesStudyViewModel::GraphAppearanceChanged);
    else if (propertyName == QLatin1String("GraphViewport"))
        OnPropertyChanged(propertyName,
                          &GraphicAspectEphemeridesStudyViewModel::GraphViewportChanged);
    else
        OnPropertyChanged(propertyName);
}

} // namespace Orvane::ViewModels
