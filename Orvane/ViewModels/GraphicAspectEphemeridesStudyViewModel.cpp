#include "GraphicAspectEphemeridesStudyViewModel.h"

#include <Orvane/Presentation/Graphs/AspectGraphDataFactory.h>
#include <Orvane/Presentation/Graphs/AspectMetricLineStyles.h>
#include <Qv.RecordGenerators/Factories/BodyPairsFactory.h>

namespace Orvane::ViewModels {

using Orvane::Presentation::Graphs::AspectGraphDataFactory;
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
    : GraphicAspectEphemeridesStudyViewModelGraph(std::move(model), std::move(services),
                                                  GraphOffer(), parent)
{
    StartGraph<AspectGraphDataFactory>(Presentation::Graphs::AspectMetricLineStyles::Styles(),
                                       {AspectMetric::CycleAngle, AspectMetric::Separation});
    // The base could only judge its own conditions.
    SetIsParametersDefinedQuietly(ParametersAreDefined());
    InitializeCoordinateOrigins();
}

GraphicAspectEphemeridesStudyViewModel::~GraphicAspectEphemeridesStudyViewModel() = default;

bool GraphicAspectEphemeridesStudyViewModel::ParametersAreDefined() const
{
    if (!AspectPairStudyViewModelBase::ParametersAreDefined())
        return false;
    const auto &model = GraphModel();
    const auto set = model->EphemerisBodies();
    return set
           && !Qv::RecordGenerators::Factories::BodyPairsFactory::GetValidBodyPairs(
                   *set, model->InnerBodies(), model->OuterBodies())
                   .empty();
}

} // namespace Orvane::ViewModels
