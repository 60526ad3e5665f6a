#pragma once

#include "BodySelectionFacet.h"
#include "MetricSelectionFacet.h"
#include "RecordGeneratorStudyViewModel.h"
#include "StudySettingsContract.h"

#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <functional>

namespace Qv::Controls::SwissEph::ViewModels {

// The metrics a study kind offers and the one a study without metrics starts with, given to
// the constructor: the study kinds differ in both, and a base constructor cannot ask a derived
// class.
struct MetricOffer
{
    using MetricItems = std::vector<std::shared_ptr<SelectableEphemerisMetric>>;

    // New items for a plane, available, unticked and not held.
    std::function<MetricItems(SwissEphemeris::ReferencePlane)> CreateSelectableMetrics;
    SwissEphemeris::EphemerisMetric DefaultSelectedMetric;

    // Longitude, Sign Position, Latitude, Distance and Speed; Sign Position selected.
    static MetricOffer Default();
};

// The ephemeris studies (table and graph): the bodies to compute and the body metrics to show,
// kept in step with the study model; the parameters are defined once a body is chosen over a
// non-empty range; the metric names follow the plane and the plane gate runs whenever the plane
// or the bodies change.
class EphemeridesStudyViewModelBase : public StudySettingsContract<RecordGeneratorStudyViewModel>
{
    Q_OBJECT

public:
    using EphemerisMetricFacet
        = MetricSelectionFacet<SelectableEphemerisMetric, SwissEphemeris::EphemerisMetric>;
    // Named by both bases.
    using LocationPtr = std::shared_ptr<SwissEphemeris::Location>;
    using LocationList = Platform::ObservableList<LocationPtr>;
    using EphemerisPreset = AppServices::SwissEph::Presets::EphemerisPreset;

    const std::shared_ptr<RecordGenerators::Studies::EphemeridesStudy> &EphemeridesStudy() const
    {
        return m_Model;
    }
    // The bodies to compute (category Single).
    BodySelectionFacet *Bodies() const { return m_Bodies; }
    // The body metrics to show.
    EphemerisMetricFacet *Metrics() const { return m_Metrics; }
    SwissEphemeris::EphemerisMetric DefaultSelectedMetric() const
    {
        return m_DefaultSelectedMetric;
    }

    // The five metrics of the table study for a plane.
    static MetricOffer::MetricItems CreateSelectableMetrics(SwissEphemeris::ReferencePlane plane);

    // Offers the bodies of the model's body set (the chart angles only with the capability).
    void PopulateSelectableBodies();
    void OnEphemerisModelChanged() override;
    // Renames the metric items for the model's plane.
    void UpdateMetricDisplayNames();
    void ApplyMetricPlaneGate();
    // A start before the end, an interval above 0 and at least one body.
    bool ParametersAreDefined() const override;
    void OnBodySelectionsChanged();
    void OnMetricSelectionsChanged();
    // Fail as ToEphemerisMetric does for aspect kinds.
    bool IsMetricTypeSelected(RecordGenerators::Records::RecordMetricType type) const override;
    bool IsMetricTypeChosen(RecordGenerators::Records::RecordMetricType type) const override;

protected:
    // Ends with InitializeCoordinateOrigins(): a study kind deriving from this has nothing left
    // to set up for its origins.
    EphemeridesStudyViewModelBase(
        std::shared_ptr<RecordGenerators::Studies::EphemeridesStudy> model,
        std::shared_ptr<ViewModelServices> services,
        std::optional<SwissEphemeris::CoordinateOrigin> fixedOrigin = std::nullopt,
        MetricOffer offer = MetricOffer::Default(), QObject *parent = nullptr);

    void OnDispose() override;

private:
    std::shared_ptr<RecordGenerators::Studies::EphemeridesStudy> m_Model;
    SwissEphemeris::EphemerisMetric m_DefaultSelectedMetric;
    BodySelectionFacet *m_Bodies = nullptr;
    EphemerisMetricFacet *m_Metrics = nullptr;
    QMetaObject::Connection m_LockWatch;
    QMetaObject::Connection m_PlaneWatch;
};

} // namespace Qv::Controls::SwissEph::ViewModels
