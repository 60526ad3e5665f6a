#include "AspectPairStudyViewModelBase.h"

#include <Orvane/Services/Charts/ChartSourceExtensions.h>
#include <Qv.Platform/Exceptions.h>

#include <algorithm>

namespace Orvane::ViewModels {

using Orvane::Services::Charts::ChartSourceExtensions;
using Qv::AppServices::SwissEph::Presets::BodyListCategory;
using Qv::Controls::SwissEph::ViewModels::SelectableAspectMetric;
using Qv::Controls::SwissEph::ViewModels::SelectableBodiesManager;
using Qv::RecordGenerators::Records::RecordMetricType;
using Qv::SwissEphemeris::AspectMetric;

AspectMetricOffer::MetricItems AspectMetricOffer::Items(const std::vector<AspectMetric> &metrics)
{
    MetricItems items;
    for (const AspectMetric metric : metrics)
        items.push_back(std::make_shared<SelectableAspectMetric>(
            metric, SelectableAspectMetric::GetDisplayName(metric)));
    return items;
}

AspectPairStudyViewModelBase::AspectPairStudyViewModelBase(
    std::shared_ptr<Models::AspectEphemeridesStudy> model,
    std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> services,
    AspectMetricOffer offer, QObject *parent)
    : StudySettingsContract(model, std::move(services), std::nullopt, parent)
    , m_Model(std::move(model))
    , m_DefaultAspectMetrics(std::move(offer.DefaultAspectMetrics))
{
    if (!offer.CreateSelectableAspectMetrics)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("offer"));

    const auto isLocked = [this] {
        return IsLocked();
    };
    const auto changed = [this] {
        OnBodySelectionsChanged();
    };
    m_InnerBodies = new BodySelectionFacet(isLocked, Bundle()->SelectableBodiesPresetManager(),
                                           BodyListCategory::DualInner, m_Model->InnerBodies(),
                                           Services().StudyDialogService, changed, this);
    m_OuterBodies = new BodySelectionFacet(isLocked, Bundle()->SelectableBodiesPresetManager(),
                                           BodyListCategory::DualOuter, m_Model->OuterBodies(),
                                           Services().StudyDialogService, changed, this);
    PopulateSelectableBodies();
    SelectableBodiesManager::AssignBodySelections(m_Model->InnerBodies(), *m_InnerBodies->Items());
    SelectableBodiesManager::AssignBodySelections(m_Model->OuterBodies(), *m_OuterBodies->Items());

    m_AspectMetrics = new AspectMetricFacet(
        m_Model->AspectMetrics(), [](const SelectableAspectMetric &item) { return item.Metric(); },
        [this] { OnMetricSelectionsChanged(); }, this);
    m_AspectMetrics->Populate(offer.CreateSelectableAspectMetrics());
    m_AspectMetrics->AssignSelectionsFromModel();
    if (m_Model->AspectMetrics().empty()) {
        for (const auto &item : *m_AspectMetrics->Items())
            item->SetIsSelected(std::find(m_DefaultAspectMetrics.begin(),
                                          m_DefaultAspectMetrics.end(), item->Metric())
                                != m_DefaultAspectMetrics.end());
        m_AspectMetrics->UpdateModelFromSelections();
    }
    SetIsParametersDefinedQuietly(AspectPairStudyViewModelBase::ParametersAreDefined());

    m_LockWatch = connect(this, &RecordGeneratorStudyViewModel::IsLockedChanged, this, [this] {
        m_InnerBodies->NotifySelectionCommandsCanExecuteChanged();
        m_OuterBodies->NotifySelectionCommandsCanExecuteChanged();
        m_AspectMetrics->NotifySelectionCommandsCanExecuteChanged();
    });
    m_InnerBodies->Activate();
    m_OuterBodies->Activate();
    m_AspectMetrics->Activate();
}

bool AspectPairStudyViewModelBase::ParametersAreDefined() const
{
    return m_Model->StartDateTime() < m_Model->EndDateTime() && m_Model->Interval() > 0
           && !m_Model->InnerBodies().empty() && !m_Model->OuterBodies().empty();
}

void AspectPairStudyViewModelBase::OnEphemerisModelChanged()
{
    PopulateSelectableBodies();
}

void AspectPairStudyViewModelBase::PopulateSelectableBodies()
{
    const auto &set = *m_Model->EphemerisBodies();
    m_InnerBodies->Populate(set.FilterBodies(true, true, true, true, false, true));
    m_OuterBodies->Populate(set.FilterBodies(true, true, false, true, false, true));
}

bool AspectPairStudyViewModelBase::IsAspectMetricType(RecordMetricType type)
{
    return type == RecordMetricType::CycleAngle || type == RecordMetricType::Phase
           || type == RecordMetricType::Separation;
}

bool AspectPairStudyViewModelBase::IsMetricTypeSelected(RecordMetricType type) const
{
    if (!IsAspectMetricType(type))
        return false;
    const AspectMetric metric = ToAspectMetric(type);
    const auto &items = m_AspectMetrics->Items()->Items();
    return std::any_of(items.begin(), items.end(), [metric](const auto &item) {
        return item->Metric() == metric && item->IsSelected();
    });
}

Qv::ChartContracts::MundaneChartParams
AspectPairStudyViewModelBase::GetChartParams(const Qv::Platform::DateTime &localDateTime) const
{
    return ChartSourceExtensions::ToMundaneChartParams(*this, localDateTime);
}

std::vector<Qv::SwissEphemeris::Body> AspectPairStudyViewModelBase::GetChartBodies() const
{
    return ChartSourceExtensions::SelectedChartBodies(m_InnerBodies, m_OuterBodies);
}

std::vector<double> AspectPairStudyViewModelBase::GetChartAspectAngles() const
{
    return m_Model->Aspects();
}

void AspectPairStudyViewModelBase::OnBodySelectionsChanged()
{
    SetIsParametersDefined(ParametersAreDefined());
    SetIsDirty(true);
    ApplyBodyMetricPlaneGate();
    RaiseRecordColumnsChanged();
}

void AspectPairStudyViewModelBase::OnMetricSelectionsChanged()
{
    SetIsDirty(true);
    RaiseMetricSelectionsChanged();
}

void AspectPairStudyViewModelBase::OnDispose()
{
    disconnect(m_LockWatch);
    m_InnerBodies->Dispose();
    m_OuterBodies->Dispose();
    m_AspectMetrics->Dispose();
    RecordGeneratorStudyViewModel::OnDispose();
}

} // namespace Orvane::ViewModels
