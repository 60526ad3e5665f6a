#pragma once

#include "Graphs/GraphicStudyLifecycle.h"

#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.ChartContracts/IMundaneChartSource.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>

namespace Orvane::ViewModels {

// The graphic ephemeris study: the bodies' longitude, latitude, distance and speed drawn over
// time (Longitude to start with). A study opened with series starts locked and complete.
class GraphicEphemeridesStudyViewModel final :
    public Qv::Controls::SwissEph::ViewModels::EphemeridesStudyViewModelBase,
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
    using EphemeridesStudyViewModelBase::Dispose;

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
        return m_Model;
    }
    Graphs::GraphicStudyLifecycle *Lifecycle() const { return m_Lifecycle.get(); }

    const std::shared_ptr<const Qv::Controls::Graphs::GraphData> &GraphData() const;
    const Qv::Controls::Graphs::Layout::GraphAppearancePtr &GraphAppearance() const;
    const std::optional<Qv::Controls::Graphs::GraphViewport> &GraphViewport() const;
    // The graph hands back its window; other value-axis ranges become the study's overrides.
    void SetGraphViewport(std::optional<Qv::Controls::Graphs::GraphViewport> viewport);

    // Longitude, Latitude, Distance and Speed for the plane.
    static Qv::Controls::SwissEph::ViewModels::MetricOffer::MetricItems
    CreateSelectableMetrics(Qv::SwissEphemeris::ReferencePlane plane);

    void ClearResults() override;
    // The ranges taken from the body set's statistics no longer fit the new set.
    void OnEphemerisModelChanged() override;
    QString ResultsNoun() const override { return QStringLiteral("Graph Data"); }
    QCoro::Task<void> UpdateStats() override;
    // A graph is not exported.
    QCoro::Task<void>
    ExportResultsToCsv(QString path,
                       std::vector<Qv::RecordGenerators::Export::ExportColumn> columns) override;

    Qv::ChartContracts::MundaneChartParams
    GetChartParams(const Qv::Platform::DateTime &localDateTime) const override;
    std::vector<Qv::SwissEphemeris::Body> GetChartBodies() const override;

signals:
    void GraphDataChanged();
    void GraphAppearanceChanged();
    void GraphViewportChanged();

protected:
    void Dispose(bool disposing) override;

private:
    void NotifyGraphProperty(const QString &propertyName);

    std::shared_ptr<Models::GraphicEphemeridesStudy> m_Model;
    std::unique_ptr<Graphs::GraphicStudyLifecycle> m_Lifecycle;
};

} // namespace Orvane::ViewModels
