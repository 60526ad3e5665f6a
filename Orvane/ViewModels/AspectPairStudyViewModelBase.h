#pragma once

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Qv.ChartContracts/IMundaneChartSource.h>
#include <Qv.Controls.SwissEph/ViewModels/BodySelectionFacet.h>
#include <Qv.Controls.SwissEph/ViewModels/MetricSelectionFacet.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordGeneratorStudyViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableAspectMetric.h>
#include <Qv.Controls.SwissEph/ViewModels/StudySettingsContract.h>

#include <functional>
#include <memory>
#include <vector>

namespace Orvane::ViewModels {

// The aspect metrics a study kind offers and those a study without any starts with, given to
// the constructor: a base constructor cannot ask the derived kind.
struct AspectMetricOffer
{
    using MetricItems
        = std::vector<std::shared_ptr<Qv::Controls::SwissEph::ViewModels::SelectableAspectMetric>>;

    std::function<MetricItems()> CreateSelectableAspectMetrics;
    std::vector<Qv::SwissEphemeris::AspectMetric> DefaultAspectMetrics;

    // New items for the metrics, in this order, available and unticked.
    static MetricItems Items(const std::vector<Qv::SwissEphemeris::AspectMetric> &metrics);
};

// The aspect studies (table and graph): pairs of an inner and an outer body, and the aspect
// metrics to compute for them, kept in step with the study model. The inner list offers the
// chart angles, the outer one does not. A study kind deriving from this ends its construction
// with InitializeCoordinateOrigins().
class AspectPairStudyViewModelBase :
    public Qv::Controls::SwissEph::ViewModels::StudySettingsContract<
        Qv::Controls::SwissEph::ViewModels::RecordGeneratorStudyViewModel>,
    public Qv::ChartContracts::IMundaneChartSource
{
    Q_OBJECT

public:
    using AspectMetricFacet = Qv::Controls::SwissEph::ViewModels::MetricSelectionFacet<
        Qv::Controls::SwissEph::ViewModels::SelectableAspectMetric,
        Qv::SwissEphemeris::AspectMetric>;
    using BodySelectionFacet = Qv::Controls::SwissEph::ViewModels::BodySelectionFacet;

    const std::shared_ptr<Models::AspectEphemeridesStudy> &AspectStudy() const { return m_Model; }
    BodySelectionFacet *InnerBodies() const { return m_InnerBodies; }
    BodySelectionFacet *OuterBodies() const { return m_OuterBodies; }
    AspectMetricFacet *AspectMetrics() const { return m_AspectMetrics; }
    const std::vector<Qv::SwissEphemeris::AspectMetric> &DefaultAspectMetrics() const
    {
        return m_DefaultAspectMetrics;
    }

    // A start before the end, an interval above 0 and bodies in both lists.
    bool ParametersAreDefined() const override;
    // Offers both lists the bodies of the model's new body set.
    void OnEphemerisModelChanged() override;
    void PopulateSelectableBodies();
    // Aspect kinds: whether an aspect metric item of that metric is ticked; other kinds false.
    bool IsMetricTypeSelected(Qv::RecordGenerators::Records::RecordMetricType type) const override;

    Qv::ChartContracts::MundaneChartParams
    GetChartParams(const Qv::Platform::DateTime &localDateTime) const override;
    // The ticked inner bodies, then the ticked outer ones, each body once.
    std::vector<Qv::SwissEphemeris::Body> GetChartBodies() const override;
    // The study's aspect angles.
    std::vector<double> GetChartAspectAngles() const override;

    static bool IsAspectMetricType(Qv::RecordGenerators::Records::RecordMetricType type);

protected:
    AspectPairStudyViewModelBase(
        std::shared_ptr<Models::AspectEphemeridesStudy> model,
        std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> services,
        AspectMetricOffer offer, QObject *parent = nullptr);

    void OnBodySelectionsChanged();
    void OnMetricSelectionsChanged();
    // Runs after every body selection change; nothing here.
    virtual void ApplyBodyMetricPlaneGate() { }

    void OnDispose() override;

private:
    std::shared_ptr<Models::AspectEphemeridesStudy> m_Model;
    std::vector<Qv::SwissEphemeris::AspectMetric> m_DefaultAspectMetrics;
    BodySelectionFacet *m_InnerBodies = nullptr;
    BodySelectionFacet *m_OuterBodies = nullptr;
    AspectMetricFacet *m_AspectMetrics = nullptr;
    QMetaObject::Connection m_LockWatch;
};

} // namespace Orvane::ViewModels
