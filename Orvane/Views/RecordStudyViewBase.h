#pragma once

#include "Internal/StudyViewFrame.h"
#include "Internal/VisualTreeAttachment.h"

#include <Qv.Controls.SwissEph/Views/GeneratorStudyViewBase.h>
#include <Qv.Controls.SwissEph/Views/RecordsDataGrid.h>

#include <QModelIndex>
#include <QPointer>

namespace Orvane::Views {

using RecordsDataGrid = Qv::Controls::SwissEph::Views::RecordsDataGrid;
using GeneratorStudyViewBase = Qv::Controls::SwissEph::Views::GeneratorStudyViewBase;

// The behaviour shared by the two table study views: a double-clicked record opens the chart of
// its moment, and a view taken out of its host lets go of its study and its records.
class RecordStudyViewBase : public GeneratorStudyViewBase
{
    Q_OBJECT

public:
    // The grid found on attachment, until detachment.
    RecordsDataGrid *HeldRecordsDataGrid() const { return m_HeldRecordsDataGrid; }
    // The element named "RecordsDataGrid".
    RecordsDataGrid *RecordsDataGridElement() const { return m_RecordsDataGrid; }
    const Internal::StudyViewFrame &Frame() const { return m_Frame; }

protected:
    RecordStudyViewBase(const QString &defaultGridLayoutName, QWidget *parent = nullptr);

    // Builds the frame around the records grid; the view binds its selection lists afterwards
    // through Bindings().
    void InitializeComponent(const QString &rootName, const QString &statsName,
                             QWidget *selectionArea);
    Internal::ContextBindings &Bindings() const { return *m_Bindings; }
    // The grid's one column of its own, the records' local date-times; the metric columns follow
    // from the study.
    static Qv::Controls::SwissEph::Views::RecordsColumn DateTimeColumn();

    bool event(QEvent *event) override;
    // The base's attachment first, then the grid's double click.
    void OnAttachedToVisualTree();
    // Lets go of the grid, then of the study (the base's clean-up).
    void OnDetachedFromVisualTree();
    void RecordsDataGrid_OnDoubleTapped(const QModelIndex &index);

private:
    void BindGrid();

    Internal::ContextBindings *m_Bindings;
    Internal::StudyViewFrame m_Frame;
    RecordsDataGrid *m_RecordsDataGrid = nullptr;
    QPointer<RecordsDataGrid> m_HeldRecordsDataGrid;
    QMetaObject::Connection m_DoubleTapped;
    Internal::VisualTreeAttachment m_Attachment;
};

} // namespace Orvane::Views
