#pragma once

#include "StudyGraphSurface.h"

#include <Qv.Controls.SwissEph/ViewModels/RecordGeneratorStudyViewModel.h>
#include <Qv.RecordGenerators/Studies/RecordGeneratorStudy.h>

#include <QCoro/QCoroTask>

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace Orvane::ViewModels::Graphs {

// Keeps a graphic study's graph in step with the study: new data after a run and whenever the
// selections, the plane or (while unlocked) the date, step or place settings change; the window
// back at its default after a run, a plane change and a settings change; the sample count as
// the study's record count.
class GraphicStudyLifecycle final : public QObject
{
    Q_OBJECT

public:
    using Owner = Qv::Controls::SwissEph::ViewModels::RecordGeneratorStudyViewModel;

    // The owner's graph properties, announced through the owner notifier as the surface changes.
    static constexpr Qv::Platform::PropertyName GraphDataProperty{u"GraphData"};
    static constexpr Qv::Platform::PropertyName GraphAppearanceProperty{u"GraphAppearance"};
    static constexpr Qv::Platform::PropertyName GraphViewportProperty{u"GraphViewport"};

    // owner: the study view model, which outlives this. model: its graphic study model (a
    // graphic ephemeris or graphic aspect study). seriesClearer drops the model's series and
    // says whether there were any; planeDiscarder drops the overrides that depend on the plane
    // and says whether it dropped one; ownerNotifier announces a property of the owner. The graph
    // settings service comes from the ambient services (none when it is not registered);
    // without ambient services construction fails with InvalidOperationError.
    GraphicStudyLifecycle(
        Owner *owner, std::shared_ptr<Qv::RecordGenerators::Studies::RecordGeneratorStudy> model,
        StudyGraphSurface::DataFactory dataFactory, StudyGraphSurface::LineStyles lineStyles,
        std::shared_ptr<IAxisRangeOverrideStore> overrideStore, std::function<bool()> seriesClearer,
        std::function<bool()> planeDiscarder,
        std::function<void(Qv::Platform::PropertyName)> ownerNotifier);
    ~GraphicStudyLifecycle() override;

    StudyGraphSurface *Surface() const { return m_Surface.get(); }

    // New data and the default window over it.
    void RebuildDataAndResetViewport();
    // Drops the model's series; when there were any, empties the record count and rebuilds.
    void ClearSeries();
    // Shows the model's sample count as the record count ("12,345"), from the event loop of the
    // UI thread; completes once it is shown.
    QCoro::Task<void> UpdateStats();
    // The number of samples of the model's series; 0 without series.
    qsizetype SampleCount() const;

    // Stops following the owner and the surface; the graph's values stay.
    void Dispose();

private:
    void SetOwnerDirty();
    void OnTimeAxisSettingChanged();

    Owner *m_Owner;
    std::shared_ptr<Qv::RecordGenerators::Studies::RecordGeneratorStudy> m_Model;
    std::function<bool()> m_SeriesClearer;
    std::function<bool()> m_PlaneDiscarder;
    std::function<void(Qv::Platform::PropertyName)> m_OwnerNotifier;
    std::unique_ptr<StudyGraphSurface> m_Surface;
    std::vector<QMetaObject::Connection> m_Subscriptions;
    bool m_IsDisposed = false;
};

} // namespace Orvane::ViewModels::Graphs
