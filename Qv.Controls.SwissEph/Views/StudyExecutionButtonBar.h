#pragma once

#include "ISearchableRecordsGrid.h"

#include <QPointer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace Qv::Controls::Core {
class MaskedDatePicker;
class ProgressIndicator;
} // namespace Qv::Controls::Core

namespace Qv::Controls::SwissEph::Views {

// The row with which a study is run and its result used: Run, Cancel, the progress, a date box
// and Find over the records grid, Export and Unlock. It follows the study view model of its
// data context (inherited from the screen).
class StudyExecutionButtonBar final : public QWidget
{
    Q_OBJECT

public:
    explicit StudyExecutionButtonBar(QWidget *parent = nullptr);

    // The grid the date box and Find work on; none leaves Find without a command.
    ISearchableRecordsGrid *RecordsGrid() const;
    void SetRecordsGrid(ISearchableRecordsGrid *grid);
    // Shows or hides the date box, Find and Export (off on screens without records).
    bool AreRecordToolsVisible() const { return m_AreRecordToolsVisible; }
    void SetAreRecordToolsVisible(bool visible);

    QPushButton *RunButton() const { return m_Run; }
    QPushButton *CancelButton() const { return m_Cancel; }
    Core::ProgressIndicator *GenerationProgressIndicator() const { return m_Progress; }
    Core::MaskedDatePicker *FindDatePicker() const { return m_FindDate; }
    QPushButton *FindButton() const { return m_Find; }
    QPushButton *ExportButton() const { return m_Export; }
    QPushButton *UnlockButton() const { return m_Unlock; }

signals:
    void RecordsGridChanged();
    void AreRecordToolsVisibleChanged();

private:
    void OnExportClicked();
    void UpdateRecordTools();

    QPushButton *m_Run;
    QPushButton *m_Cancel;
    Core::ProgressIndicator *m_Progress;
    Core::MaskedDatePicker *m_FindDate;
    QPushButton *m_Find;
    QPushButton *m_Export;
    QPushButton *m_Unlock;
    QPointer<QObject> m_RecordsGridObject;
    ISearchableRecordsGrid *m_RecordsGrid = nullptr;
    bool m_AreRecordToolsVisible = true;
    bool m_IsRunComplete = false;
};

} // namespace Qv::Controls::SwissEph::Views
