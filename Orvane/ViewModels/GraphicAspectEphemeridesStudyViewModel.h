#pragma once

#include "AspectPairStudyViewModelBase.h"
#include "Graphs/GraphicStudyLifecycle.h"

#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>

namespace Orvane::ViewModels {

// The graphic aspect study: the cycle angle and separation of every valid pair drawn over time
// (Separation to start with). A study opened with series starts locked and complete.
class GraphicAspectEphemeridesStudyViewModel final : public AspectPairStudyViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<const Qv::Controls::Graphs::GraphData> GraphData READ GraphData
                   NOTIFY GraphDataChanged)
    Q_PROPERTY(Qv::Controls::Graphs::Layout::GraphAppearancePtr GraphAppearance READ GraphAppearance
                   NOTIFY GraphAppearanceChanged)
    Q_PROPERTY(std::optional<Qv::Controls::Graphs::GraphViewport> GraphViewport READ GraphViewport
                   WRITE SetGraphViewport NOTIFY GraphViewportChanged)

public:
    using AspectPairStudyViewModelBase::Dispose;

    // With the program's bundle of services.
    explicit GraphicAspectEphemeridesStudyViewModel(
        std::shared_ptr<Models::GraphicAspectEphemeridesStudy> model, QObject *parent = nullptr);
    GraphicAspectEphemeridesStudyViewModel(
        std::shared_ptr<Models::GraphicAspectEphemeridesStudy> model,
        std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> services,
        QObject *parent = nullptr);
    ~GraphicAspectEphemeridesStudyViewModel() override;

    const std::shared_ptr<Models::GraphicAspectEphemeridesStudy> &
    GraphicAspectEphemeridesStudy() const
    {
        return m_Model;
    }
    Graphs::GraphicStudyLifecycle *Lifecycle() const { return m_Lifecycle.get(); }

    const std::shared_ptr<const Qv::Controls::Graphs::GraphData> &GraphData() const;
    const Qv::Controls::Graphs::Layout::GraphAppearancePtr &GraphAppearance() const;
    const std::optional<Qv::Controls::Graphs::GraphViewport> &GraphViewport() const;
    // The graph hands back its window; other value-axis ranges become the study's overrides.
    void SetGraphViewport(std::optional<Qv::Controls::Graphs::GraphViewport> viewport);

    // Besides the base's conditions, at least one valid pair of an inner and an outer body.
    bool ParametersAreDefined() const override;
    void ClearResults() override;
    QString ResultsNoun() const override { return QStringLiteral("Graph Data"); }
    QCoro::Task<void> UpdateStats() override;
    // A graph is not exported.
    QCoro::Task<void>
    ExportResultsToCsv(QString path,
                       std::vector<Qv::RecordGenerators::Export::ExportColumn> columns) override;

signals:
    void GraphDataChanged();
    void GraphAppearanceChanged();
    void GraphViewportChanged();

protected:
    void Dispose(bool disposing) override;

private:
    void NotifyGraphProperty(const QString &propertyName);

    std::shared_ptr<Models::GraphicAspectEphemeridesStudy> m_Model;
    std::unique_ptr<Graphs::GraphicStudyLifecycle> m_Lifecycle;
};

} // namespace Orvane::ViewModels
