#pragma once

#include "IEphemerisGeneratorStudyViewModel.h"
#include "StudyViewModel.h"

#include <QMetaObject>

namespace Qv::Controls::SwissEph::ViewModels {

// The study view models that generate from ephemeris settings. It announces the start and end
// of every generation run (the workspace counts running studies by them) and keeps the
// arrangement of the study's records grid.
class EphemerisGeneratorStudyViewModel :
    public StudyViewModel,
    public virtual IEphemerisGeneratorStudyViewModel
{
    Q_OBJECT

public:
    ~EphemerisGeneratorStudyViewModel() override = default;

    // Starts as a new empty layout.
    std::shared_ptr<Library::DataGridLayout> DataGridLayout() const override
    {
        return m_DataGridLayout;
    }
    // Ignores none and the layout already held; otherwise keeps the new layout and watches its
    // columns: any change there makes the study dirty. Announces nothing.
    void SetDataGridLayout(std::shared_ptr<Library::DataGridLayout> layout) override;

    // Each raises its signal with the study's id.
    void NotifyGenerationStarted();
    void NotifyGenerationStopped();
    void NotifyGenerationComplete();

signals:
    // At the start and at the end of every generation run, whatever its outcome.
    void GenerationStarted(const QUuid &studyId);
    void GenerationStopped(const QUuid &studyId);
    // After a run has delivered its results.
    void ResultsGenerated(const QUuid &studyId);

protected:
    explicit EphemerisGeneratorStudyViewModel(
        std::shared_ptr<RecordGenerators::Studies::IStudy> model, QObject *parent = nullptr);

private:
    void WatchColumnLayouts();

    std::shared_ptr<Library::DataGridLayout> m_DataGridLayout;
    QMetaObject::Connection m_ColumnLayoutsWatch;
};

} // namespace Qv::Controls::SwissEph::ViewModels
