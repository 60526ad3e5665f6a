#pragma once

#include "AspectPairStudyViewModelBase.h"
#include "GraphicStudyViewModelBase.h"

#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>

namespace Orvane::ViewModels {

class GraphicAspectEphemeridesStudyViewModel;

using GraphicAspectEphemeridesStudyViewModelGraph
    = GraphicStudyViewModelBase<AspectPairStudyViewModelBase,
                                GraphicAspectEphemeridesStudyViewModel,
                                Models::GraphicAspectEphemeridesStudy>;

// The graphic aspect study: the cycle angle and separation of every valid pair drawn over time
// (Separation to start with). A study opened with series starts locked and complete.
class GraphicAspectEphemeridesStudyViewModel final :
    public GraphicAspectEphemeridesStudyViewModelGraph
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
        return GraphModel();
    }

    // Besides the base's conditions, at least one valid pair of an inner and an outer body.
    bool ParametersAreDefined() const override;

signals:
    void GraphDataChanged();
    void GraphAppearanceChanged();
    void GraphViewportChanged();
};

} // namespace Orvane::ViewModels
