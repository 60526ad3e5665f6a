#pragma once

#include "Graphs/GraphicStudyHooks.h"
#include "Graphs/GraphicStudyLifecycle.h"

#include <Qv.Platform/Async.h>

#include <QCoro/QCoroTask>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Orvane::ViewModels {

// A study view model (Base) that draws its model's series (Study) as a graph: the graph's data,
// look and window, kept by a life cycle, and a study that reports and exports no records.
// Derived is the Q_OBJECT class that declares the GraphData, GraphAppearance and GraphViewport
// properties and their change signals (a template cannot declare them); it calls StartGraph at
// the end of its construction.
template<typename Base, typename Derived, typename Study>
class GraphicStudyViewModelBase : public Base
{
public:
    Graphs::GraphicStudyLifecycle *Lifecycle() const { return m_Lifecycle.get(); }

    const std::shared_ptr<const Qv::Controls::Graphs::GraphData> &GraphData() const
    {
        return m_Lifecycle->Surface()->Data();
    }
    const Qv::Controls::Graphs::Layout::GraphAppearancePtr &GraphAppearance() const
    {
        return m_Lifecycle->Surface()->Appearance();
    }
    const std::optional<Qv::Controls::Graphs::GraphViewport> &GraphViewport() const
    {
        return m_Lifecycle->Surface()->Viewport();
    }
    // The graph hands back its window; other value-axis ranges become the study's overrides.
    void SetGraphViewport(std::optional<Qv::Controls::Graphs::GraphViewport> viewport)
    {
        m_Lifecycle->Surface()->SetViewport(std::move(viewport));
    }

    void ClearResults() override
    {
        Base::ClearResults();
        // The base constructor may clear before the graph is started.
        if (m_Lifecycle)
            m_Lifecycle->ClearSeries();
    }
    QString ResultsNoun() const override { return QStringLiteral("Graph Data"); }
    QCoro::Task<void> UpdateStats() override
    {
        if (!m_Lifecycle)
            co_return;
        auto updating = m_Lifecycle->UpdateStats();
        co_await std::move(updating);
    }
    // A graph is not exported.
    QCoro::Task<void>
    ExportResultsToCsv(QString, std::vector<Qv::RecordGenerators::Export::ExportColumn>) override
    {
        co_return;
    }

protected:
    // baseArguments follow the model in Base's constructor.
    template<typename... BaseArguments>
    explicit GraphicStudyViewModelBase(std::shared_ptr<Study> model,
                                       BaseArguments &&...baseArguments)
        : Base(model, std::forward<BaseArguments>(baseArguments)...)
        , m_GraphModel(std::move(model))
    { }

    const std::shared_ptr<Study> &GraphModel() const { return m_GraphModel; }

    // Starts following the model with Factory's data and axis ids; planeMetrics are the metrics
    // whose overrides a plane change drops. A study opened with series starts locked and
    // complete.
    template<typename Factory>
    void StartGraph(Graphs::StudyGraphSurface::LineStyles lineStyles,
                    std::initializer_list<typename Study::AxisRangeMap::key_type> planeMetrics)
    {
        const auto study = m_GraphModel;
        m_Lifecycle = std::make_unique<Graphs::GraphicStudyLifecycle>(
            this, m_GraphModel, [study] { return Factory::Create(*study); }, std::move(lineStyles),
            Graphs::OverrideStoreOf<Factory>(m_GraphModel),
            [study] { return Graphs::DiscardSeries(*study); },
            [study, metrics = std::vector(planeMetrics)] {
                return Graphs::DiscardOverrides(*study, metrics);
            },
            [this](Qv::Platform::PropertyName propertyName) { NotifyGraphProperty(propertyName); });
        if (m_GraphModel->Series() && !m_GraphModel->Series()->JulianDays().empty()) {
            this->SetIsLockedQuietly(true);
            this->SetIsRunCompleteQuietly(true);
            Qv::Platform::Async::FireAndForget(UpdateStats());
        }
    }

    void OnDispose() override
    {
        if (m_Lifecycle)
            m_Lifecycle->Dispose();
        Base::OnDispose();
    }

private:
    void NotifyGraphProperty(Qv::Platform::PropertyName propertyName)
    {
        using Lifecycle = Graphs::GraphicStudyLifecycle;
        if (propertyName == Lifecycle::GraphDataProperty)
            this->OnPropertyChanged(propertyName, &Derived::GraphDataChanged);
        else if (propertyName == Lifecycle::GraphAppearanceProperty)
            this->OnPropertyChanged(propertyName, &Derived::GraphAppearanceChanged);
        else if (propertyName == Lifecycle::GraphViewportProperty)
            this->OnPropertyChanged(propertyName, &Derived::GraphViewportChanged);
        else
            this->OnPropertyChanged(propertyName);
    }

    std::shared_ptr<Study> m_GraphModel;
    std::unique_ptr<Graphs::GraphicStudyLifecycle> m_Lifecycle;
};

} // namespace Orvane::ViewModels
