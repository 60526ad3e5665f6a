#include "GraphicEphemeridesStudyViewModel.h"

#include <Orvane/Presentation/Graphs/EphemerisGraphAxisCalculator.h>
#include <Orvane/Presentation/Graphs/EphemerisGraphDataFactory.h>
#include <Orvane/Presentation/Graphs/EphemerisMetricLineStyles.h>
#include <Orvane/Services/Charts/ChartSourceExtensions.h>

namespace Orvane::ViewModels {

using Orvane::Presentation::Graphs::EphemerisGraphAxisCalculator;
using Orvane::Presentation::Graphs::EphemerisGraphDataFactory;
using Orvane::Services::Charts::ChartSourceExtensions;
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
    : GraphicEphemeridesStudyViewModelGraph(
        std::move(model), std::move(services), std::nullopt,
        MetricOffer{&GraphicEphemeridesStudyViewModel::CreateSelectableMetrics,
                    EphemerisMetric::Longitude},
        parent)
{
    StartGraph<EphemerisGraphDataFactory>(
        Presentation::Graphs::EphemerisMetricLineStyles::Styles(),
        {EphemerisMetric::Longitude, EphemerisMetric::Latitude, EphemerisMetric::Speed});
}

GraphicEphemeridesStudyViewModel::~GraphicEphemeridesStudyViewModel() = default;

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

void GraphicEphemeridesStudyViewModel::OnEphemerisModelChanged()
{
    const auto &model = GraphModel();
    auto overrides = model->AxisRangeOverrides();
    const auto removed = std::erase_if(overrides, [](const auto &entry) {
        return EphemerisGraphAxisCalculator::IsCatalogDerived(entry.first);
    });
    if (removed > 0)
        model->SetAxisRangeOverrides(std::move(overrides));
    PopulateSelectableBodies();
    if (Lifecycle())
        Lifecycle()->RebuildDataAndResetViewport();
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

} // namespace Orvane::ViewModels
