#pragma once

#include "GraphicStudyViewModelBase.h"

#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.ChartContracts/IMundaneChartSource.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>

namespace Orvane::ViewModels {

class GraphicEphemeridesStudyViewModel;

using GraphicEphemeridesStudyViewModelGraph
    = GraphicStudyViewModelBase<Qv::Controls::SwissEph::ViewModels::EphemeridesStudyViewModelBase,
                                GraphicEphemeridesStudyViewModel, Models::GraphicEphemeridesStudy>;

// The graphic ephemeris study: the bodies' longitude, latitude, distance and speed drawn over
// time (Longitude to start with). A study opened with series starts locked and complete.
class GraphicEphemeridesStudyViewModel final :
    public GraphicEphemeridesStudyViewModelGraph,
    public Qv::ChartContracts::IMundaneChartSource
{
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<const Qv::Controls::Graphs::GraphData> GraphData READ GraphData
                   NOTIFY GraphDataChanged)
    Q_PROPERTY(Qv::Controls::Graphs::Layout::GraphAppearancePtr GraphAppearance READ GraphAppearance
                   NOTIFY GraphAppearanceChanged)
    Q_PROPERTY(std::optional<Qv::Controls::Graphs::GraphViewport> GraphViewport READ GraphViewport
                   WRITE SetGraphViewport NOTIFY GraphViewportChanged)

public:
    // With the program's bundle of services.
    explicit GraphicEphemeridesStudyViewModel(
        std::shared_ptr<Models::GraphicEphemeridesStudy> model, QObject *parent = nullptr);
    GraphicEphemeridesStudyViewModel(
        std::shared_ptr<Models::GraphicEphemeridesStudy> model,
        std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> services,
        QObject *parent = nullptr);
    ~GraphicEphemeridesStudyViewModel() override;

    const std::shared_ptr<Models::GraphicEphemeridesStudy> &GraphicEphemeridesStudy() const
    {
        return GraphModel();
    }

    // Longitude, Latitude, Distance and Speed for the plane.
    static Qv::Controls::SwissEph::ViewModels::MetricOffer::MetricItems
    CreateSelectableMetrics(Qv::SwissEphemeris::ReferencePlane plane);

    // The ranges taken from the body set's statistics no longer fit the new set.
    void OnEphemerisModelChanged() override;

    Qv::ChartContracts::MundaneChartParams
    GetChartParams(const Qv::Platform::DateTime &localDateTime) const override;
    std::vector<Qv::SwissEphemeris::Body> GetChartBodies() const override;

signals:
    void GraphDataChanged();
    void GraphAppearanceChanged();
    void GraphViewportChanged();
};

} // namespace Orvane::ViewModels
