#include "EphemerisGeneratorStudyViewModel.h"

namespace Qv::Controls::SwissEph::ViewModels {

EphemerisGeneratorStudyViewModel::EphemerisGeneratorStudyViewModel(
    std::shared_ptr<RecordGenerators::Studies::IStudy> model, QObject *parent)
    : StudyViewModel(std::move(model), parent)
    , m_DataGridLayout(std::make_shared<Library::DataGridLayout>())
{
    WatchColumnLayouts();
}

void EphemerisGeneratorStudyViewModel::SetDataGridLayout(
    std::shared_ptr<Library::DataGridLayout> layout)
{
    if (!layout || layout == m_DataGridLayout)
        return;
    disconnect(m_ColumnLayoutsWatch);
    m_DataGridLayout = std::move(layout);
    WatchColumnLayouts();
}

void EphemerisGeneratorStudyViewModel::WatchColumnLayouts()
{
    m_ColumnLayoutsWatch
        = connect(m_DataGridLayout->ColumnLayouts().get(), &Platform::ObservableListBase::changed,
                  this, [this] { SetIsDirty(true); });
}

void EphemerisGeneratorStudyViewModel::NotifyGenerationStarted()
{
    emit GenerationStarted(Id());
}

void EphemerisGeneratorStudyViewModel::NotifyGenerationStopped()
{
    emit GenerationStopped(Id());
}

void EphemerisGeneratorStudyViewModel::NotifyGenerationComplete()
{
    emit ResultsGenerated(Id());
}

} // namespace Qv::Controls::SwissEph::ViewModels
