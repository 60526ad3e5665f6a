#include "EphemeridesStudyViewModel.h"

#include <Orvane/Services/Charts/ChartSourceExtensions.h>

namespace Orvane::ViewModels {

using Orvane::Services::Charts::ChartSourceExtensions;
using Qv::Controls::SwissEph::ViewModels::MetricOffer;
using Qv::Controls::SwissEph::ViewModels::ViewModelServices;

EphemeridesStudyViewModel::EphemeridesStudyViewModel(
    std::shared_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> model, QObject *parent)
    : EphemeridesStudyViewModel(std::move(model), ViewModelServices::Resolve(), parent)
{ }

EphemeridesStudyViewModel::EphemeridesStudyViewModel(
    std::shared_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> model,
    std::shared_ptr<ViewModelServices> services, QObject *parent)
    : EphemeridesStudyViewModelBase(std::move(model), std::move(services), std::nullopt,
                                    MetricOffer::Default(), parent)
{ }

Qv::ChartContracts::MundaneChartParams
EphemeridesStudyViewModel::GetChartParams(const Qv::Platform::DateTime &localDateTime) const
{
    return ChartSourceExtensions::ToMundaneChartParams(*this, localDateTime);
}

std::vector<Qv::SwissEphemeris::Body> EphemeridesStudyViewModel::GetChartBodies() const
{
    return ChartSourceExtensions::SelectedChartBodies(Bodies());
}

} // namespace Orvane::ViewModels
