#pragma once

#include "EphemerisGeneratorStudyViewModel.h"
#include "IGeneratorStudyViewModel.h"
#include "IRecordStudyViewModel.h"
#include "ViewModelServices.h"

#include <Qv.Library/PerformantCollection.h>
#include <Qv.RecordGenerators/Studies/GeneratorStudy.h>

namespace Qv::Controls::SwissEph::ViewModels {

// A study view model that holds generated records: the results shown in the records grid, the
// selected record and the commands that copy a record's date.
class GeneratorStudyViewModel :
    public EphemerisGeneratorStudyViewModel,
    public virtual IGeneratorStudyViewModel,
    public virtual IRecordStudyViewModel
{
    Q_OBJECT
    Q_PROPERTY(Qv::RecordGenerators::Records::RecordPtr SelectedRecord READ SelectedRecord WRITE
                   SetSelectedRecord NOTIFY SelectedRecordChanged)

public:
    static constexpr Platform::PropertyName SelectedRecordProperty{u"SelectedRecord"};

    using RecordPtr = RecordGenerators::Records::RecordPtr;
    using RecordCollection = Library::PerformantCollection<RecordPtr>;

    // The study model as a generator study; its Records hold the latest run's records.
    const std::shared_ptr<RecordGenerators::Studies::GeneratorStudy> &GeneratorStudy() const
    {
        return m_GeneratorStudy;
    }

    // The results: the records the grid shows, shared with the study model.
    RecordCollection *Records() const { return m_Records; }

    // The record selected in the grid. While results exist, none is ignored; choosing a record
    // sends an EventSelectedMessage.
    RecordPtr SelectedRecord() const { return m_SelectedRecord; }
    void SetSelectedRecord(RecordPtr record);

    // Put the record's date (date and time) on the clipboard; the record is the parameter.
    Platform::AsyncCommand *CopyRecordDateCmd() const { return m_CopyRecordDateCmd; }
    Platform::AsyncCommand *CopyRecordDateTimeCmd() const { return m_CopyRecordDateTimeCmd; }
    // A run completed and the parameter holds a record.
    bool CanExecuteCopyRecordDateCmd(const QVariant &parameter) const;

    QString ResultsNoun() const override { return QStringLiteral("Records"); }
    void OnRunCompleteChanged() override;

signals:
    void SelectedRecordChanged();

protected:
    // A model read with records starts locked and complete; its statistics follow on the event
    // loop, once the whole study view model exists.
    GeneratorStudyViewModel(std::shared_ptr<RecordGenerators::Studies::GeneratorStudy> model,
                            std::shared_ptr<ViewModelServices> services, QObject *parent = nullptr);

    void OnDispose() override;
    // Empties the records of the list and of the study; they are freed on a worker.
    void ReleaseRecords();

    const std::shared_ptr<RecordGenerators::Export::IRecordsExporterService> &
    RecordsExporter() const
    {
        return m_RecordsExporter;
    }
    const AppServices::SwissEph::Settings::RecordStudyCapabilities &Capabilities() const
    {
        return m_Capabilities;
    }
    const std::shared_ptr<ViewModelServices> &Bundle() const { return m_Bundle; }

private:
    QCoro::Task<void> CopyRecordDate(QVariant parameter, bool withTime);

    std::shared_ptr<RecordGenerators::Studies::GeneratorStudy> m_GeneratorStudy;
    std::shared_ptr<ViewModelServices> m_Bundle;
    std::shared_ptr<RecordGenerators::Export::IRecordsExporterService> m_RecordsExporter;
    AppServices::SwissEph::Settings::RecordStudyCapabilities m_Capabilities;
    RecordCollection *m_Records = nullptr;
    RecordPtr m_SelectedRecord;
    Platform::AsyncCommand *m_CopyRecordDateCmd = nullptr;
    Platform::AsyncCommand *m_CopyRecordDateTimeCmd = nullptr;
};

} // namespace Qv::Controls::SwissEph::ViewModels
