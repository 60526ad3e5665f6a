#include "GraphicEphemeridesStudyViewModel.h"

#include "Graphs/GraphicStudyHooks.h"

#include <Orvane/Services/Charts/ChartSourceExtensions.h>
#include <Orvane/Services/Graphs/EphemerisGraphAxisCalculator.h>
#include <Orvane/Services/Graphs/EphemerisGraphDataFactory.h>
#include <Orvane/Services/Graphs/EphemerisMetricLineStyles.h>
#include <Qv.Platform/Async.h>

namespace Orvane::ViewModels {

using Orvane::Services::Charts::ChartSourceExtensions;
using Orvane::Services::Graphs::EphemerisGraphAxisCalculator;
using Orvane::Services::Graphs::EphemerisGraphDataFactory;
using Qv::Controls::SwissEph::ViewModels::MetricOffer;
using Qv::Controls::SwissEph::ViewModels::SelectableEphemerisMetric;
using Qv::Controls::SwissEph::ViewModels::ViewModelServices;
using Qv::SwissEphemeris::EphemerisMetric;

GraphicEphemeridesStudyViewModel::GraphicEphemeridesStudyViewModel(
    std::shared_ptr<Models::GraphicEphemeridesStudy> model, QObject *parent)
    : GraphicEphemeridesStudyViewModel(std::move(model), ViewModelServices::Resolve(), parent)
{ }

GraphicEphemeridesStudyViewModel::GraphicEphemeridesStudyViewModel(
    std::shared_ptr<Models::GraphicEphemeridesStudy> model,
    std::shared_ptr<ViewModelServices> services, QObject *parent)
    : EphemeridesStudyViewModelBase(
        model, std::move(services), std::nullopt,
        MetricOffer{&GraphicEphemeridesStudyViewModel::CreateSelectableMetrics,
                    EphemerisMetric::Longitude},
        parent)
    , m_Model(std::move(model))
{
    const auto study = m_Model;
    m_Lifecycle = std::make_unique<Graphs::GraphicStudyLifecycle>(
        this, m_Model, [study] { return EphemerisGraphDataFactory::Create(*study); },
        Services::Graphs::EphemerisMetricLineStyles::Styles(),
        Graphs::OverrideStoreOf<EphemerisGraphDataFactory>(m_Model),
        [study] { return Graphs::DiscardSeries(*study); },
        [study] {
            return Graphs::DiscardOverrides(
                *study,
                {EphemerisMetric::Longitude, EphemerisMetric::Latitude, EphemerisMetric::Speed});
        },
        [this](const QString &propertyName) { NotifyGraphProperty(propertyName); });
    if (m_Model->Series() && !m_Model->Series()->JulianDays().empty()) {
        SetIsLockedQuietly(true);
        SetIsRunCompleteQuietly(true);
        Qv::Platform::Async::FireAndForget(UpdateStats());
    }
}

GraphicEphemeridesStudyViewModel::~GraphicEphemeridesStudyViewModel() = default;

const std::shared_ptr<const Qv::Controls::Graphs::GraphData> &
GraphicEphemeridesStudyViewModel::GraphData() const
{
    return m_Lifecycle->Surface()->Data();
}

const Qv::Controls::Graphs::Layout::GraphAppearancePtr &
GraphicEphemeridesStudyViewModel::GraphAppearance() const
{
    return m_Lifecycle->Surface()->Appearance();
}

const std::optional<Qv::Controls::Graphs::GraphViewport> &
GraphicEphemeridesStudyViewModel::GraphViewport() const
{
    return m_Lifecycle->Surface()->Viewport();
}

void GraphicEphemeridesStudyViewModel::SetGraphViewport(
    std::optional<Qv::Controls::Graphs::GraphViewport> viewport)
{
    m_Lifecycle->Surface()->SetViewport(std::move(viewport));
}

MetricOffer::MetricItems
GraphicEphemeridesStudyViewModel::CreateSelectableMetrics(Qv::SwissEphemeris::ReferencePlane plane)
{
    const bool equatorial = plane == Qv::SwissEphemeris::ReferencePlane::Equatorial;
    MetricOffer::MetricItems items;
    for (const EphemerisMetric metric : EphemerisGraphDataFactory::PlotOrder)
        items.push_back(std::make_shared<SelectableEphemerisMetric>(
            metric, SelectableEphemerisMetric::GetDisplayName(metric, equatorial)));
    return items;
}

void GraphicEphemeridesStudyViewModel::ClearResults()
{
    EphemeridesStudyViewModelBase::ClearResults();
    if (m_Lifecycle)
        m_Lifecycle->ClearSeries();
}

void GraphicEphemeridesStudyViewModel::OnEphemerisModelChanged()
{
    auto overrides = m_Model->AxisRangeOverrides();
    const auto removed = std::erase_if(overrides, [](const auto &entry) {
        return EphemerisGraphAxisCalculator::IsCatalogDerived(entry.first);
    });
    if (removed > 0)
        m_Model->SetAxisRangeOverrides(std::move(overrides));
    PopulateSelectableBodies();
    if (m_Lifecycle)
        m_Lifecycle->RebuildDataAndResetViewport();
}

QCoro::Task<void> GraphicEphemeridesStudyViewModel::UpdateStats()
{
    if (!m_Lifecycle)
        co_return;
    auto updating = m_Lifecycle->UpdateStats();
    co_await std::move(updating);
}

QCoro::Task<void> GraphicEphemeridesStudyViewModel::ExportResultsToCsv(
    QString, std::vector<Qv::RecordGenerators::Export::ExportColumn>)
{
    co_return;
}

Qv::ChartContracts::MundaneChartParams
GraphicEphemeridesStudyViewModel::GetChartParams(const Qv::Platform::DateTime &localDateTime) const
{
    return ChartSourceExtensions::ToMundaneChartParams(*this, localDateTime);
}

std::vector<Qv::SwissEphemeris::Body> GraphicEphemeridesStudyViewModel::GetChartBodies() const
{
    return ChartSourceExtensions::SelectedChartBodies(Bodies());
}

void GraphicEphemeridesStudyViewModel::Dispose(bool disposing)
{
    if (disposing && m_Lifecycle)
        m_Lifecycle->Dispose();
    EphemeridesStudyViewModelBase::Dispose(disposing);
}

void GraphicEphemeridesStudyViewModel::NotifyGraphProperty(const QString &propertyName)
{
    if (propertyName == QLatin1String("GraphData"))
        OnPropertyChanged(propertyName, &GraphicEphemeridesStudyViewModel::GraphDataChanged);
    else if (propertyName == QLatin1String("GraphAppearance"))
        OnPropertyChanged(propertyName, &GraphicEphemeridesStudyViewModel::GraphAppearanceChanged);
    else if (propertyName == QLatin1String("GraphViewport"))
        OnPropertyChanged(propertyName, &GraphicEphemeridesStudyViewModel::GraphViewportChanged);
    else
        OnPropertyChanged(propertyName);
}

} // namespace Orvane::ViewModels
