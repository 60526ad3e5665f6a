#include "EphemeridesStudyViewModelBase.h"

#include <Qv.Platform/Exceptions.h>

#include <algorithm>

namespace Qv::Controls::SwissEph::ViewModels {

using RecordGenerators::Records::RecordMetricType;
using SwissEphemeris::EphemerisMetric;

MetricOffer MetricOffer::Default()
{
    return {&EphemeridesStudyViewModelBase::CreateSelectableMetrics, EphemerisMetric::SignPosition};
}

MetricOffer::MetricItems
EphemeridesStudyViewModelBase::CreateSelectableMetrics(SwissEphemeris::ReferencePlane plane)
{
    const bool equatorial = plane == SwissEphemeris::ReferencePlane::Equatorial;
    MetricOffer::MetricItems items;
    for (const EphemerisMetric metric :
         {EphemerisMetric::Longitude, EphemerisMetric::SignPosition, EphemerisMetric::Latitude,
          EphemerisMetric::Distance, EphemerisMetric::Speed})
        items.push_back(std::make_shared<SelectableEphemerisMetric>(
            metric, SelectableEphemerisMetric::GetDisplayName(metric, equatorial)));
    return items;
}

EphemeridesStudyViewModelBase::EphemeridesStudyViewModelBase(
    std::shared_ptr<RecordGenerators::Studies::EphemeridesStudy> model,
    std::shared_ptr<ViewModelServices> services,
    std::optional<SwissEphemeris::CoordinateOrigin> fixedOrigin, MetricOffer offer, QObject *parent)
    : StudySettingsContract(model, std::move(services), fixedOrigin, parent)
    , m_Model(std::move(model))
    , m_DefaultSelectedMetric(offer.DefaultSelectedMetric)
{
    if (!offer.CreateSelectableMetrics)
        throw Platform::ArgumentNullError(QStringLiteral("offer"));

    m_Bodies = new BodySelectionFacet(
        [this] { return IsLocked(); }, Bundle()->SelectableBodiesPresetManager(),
        AppServices::SwissEph::Presets::BodyListCategory::Single, m_Model->Bodies(),
        Services().StudyDialogService, [this] { OnBodySelectionsChanged(); }, this);
    PopulateSelectableBodies();
    SelectableBodiesManager::AssignBodySelections(m_Model->Bodies(), *m_Bodies->Items());

    m_Metrics = new EphemerisMetricFacet(
        m_Model->Metrics(), [](const SelectableEphemerisMetric &item) { return item.Metric(); },
        [this] { OnMetricSelectionsChanged(); }, this);
    m_Metrics->Populate(offer.CreateSelectableMetrics(m_Model->ReferencePlane()));
    m_Metrics->AssignSelectionsFromModel();
    if (m_Model->Metrics().empty()) {
        for (const auto &item : *m_Metrics->Items())
            item->SetIsSelected(item->Metric() == m_DefaultSelectedMetric);
        m_Metrics->UpdateModelFromSelections();
    }
    ApplyMetricPlaneGate();
    SetIsParametersDefinedQuietly(EphemeridesStudyViewModelBase::ParametersAreDefined());

    m_LockWatch = connect(this, &StudyViewModel::IsLockedChanged, this, [this] {
        m_Bodies->NotifySelectionCommandsCanExecuteChanged();
        m_Metrics->NotifySelectionCommandsCanExecuteChanged();
    });
    m_Bodies->Activate();
    m_Metrics->Activate();
    m_PlaneWatch
        = connect(this, &EphemerisGeneratorStudyViewModel::ReferencePlaneChanged, this, [this] {
              UpdateMetricDisplayNames();
              ApplyMetricPlaneGate();
          });
    InitializeCoordinateOrigins();
}

void EphemeridesStudyViewModelBase::PopulateSelectableBodies()
{
    m_Bodies->Populate(m_Model->EphemerisBodies()->FilterBodies(
        true, true, Capabilities().IncludeDiurnalAngles, true, false, true));
}

void EphemeridesStudyViewModelBase::OnEphemerisModelChanged()
{
    PopulateSelectableBodies();
}

void EphemeridesStudyViewModelBase::UpdateMetricDisplayNames()
{
    const bool equatorial = m_Model->ReferencePlane() == SwissEphemeris::ReferencePlane::Equatorial;
    for (const auto &item : *m_Metrics->Items())
        item->SetName(SelectableEphemerisMetric::GetDisplayName(item->Metric(), equatorial));
}

void EphemeridesStudyViewModelBase::ApplyMetricPlaneGate()
{
    RunMetricPlaneGate(m_Metrics->Items()->Items(), m_Model->ReferencePlane());
}

bool EphemeridesStudyViewModelBase::ParametersAreDefined() const
{
    return m_Model->StartDateTime() < m_Model->EndDateTime() && m_Model->Interval() > 0
           && !m_Model->Bodies().empty();
}

void EphemeridesStudyViewModelBase::OnBodySelectionsChanged()
{
    SetIsParametersDefined(ParametersAreDefined());
    SetIsDirty(true);
    ApplyMetricPlaneGate();
    RaiseRecordColumnsChanged();
}

void EphemeridesStudyViewModelBase::OnMetricSelectionsChanged()
{
    SetIsDirty(true);
    RaiseMetricSelectionsChanged();
}

bool EphemeridesStudyViewModelBase::IsMetricTypeSelected(RecordMetricType type) const
{
    const EphemerisMetric metric = ToEphemerisMetric(type);
    const auto &items = m_Metrics->Items()->Items();
    return std::any_of(items.begin(), items.end(), [metric](const auto &item) {
        return item->Metric() == metric && item->IsSelected();
    });
}

bool EphemeridesStudyViewModelBase::IsMetricTypeChosen(RecordMetricType type) const
{
    const EphemerisMetric metric = ToEphemerisMetric(type);
    const auto &items = m_Metrics->Items()->Items();
    return std::any_of(items.begin(), items.end(), [metric](const auto &item) {
        return item->Metric() == metric && MetricPlaneGate::ChosenSelection(*item);
    });
}

void EphemeridesStudyViewModelBase::OnDispose()
{
    disconnect(m_LockWatch);
    disconnect(m_PlaneWatch);
    m_Bodies->Dispose();
    m_Metrics->Dispose();
    RecordGeneratorStudyViewModel::OnDispose();
}

} // namespace Qv::Controls::SwissEph::ViewModels
