#pragma once

#include "Internal/StudyViewFrame.h"
#include "Internal/VisualTreeAttachment.h"

#include <Qv.Controls.Core/PartBuiltView.h>
#include <Qv.Controls.SwissEph/Views/GeneratorStudyViewBase.h>
#include <Qv.Controls.SwissEph/Views/RecordsDataGrid.h>

#include <QModelIndex>
#include <QPointer>

namespace Orvane::Views {

using RecordsDataGrid = Qv::Controls::SwissEph::Views::RecordsDataGrid;
using GeneratorStudyViewBase = Qv::Controls::SwissEph::Views::GeneratorStudyViewBase;

// The behaviour shared by the two table study views: a double-clicked record opens the chart of
// its moment, and a view taken out of its host lets go of its study and its records. Built in
// parts, the grid and results come first and the settings column follows.
class RecordStudyViewBase : public GeneratorStudyViewBase, public Qv::Controls::Core::IPartBuiltView
{
    Q_OBJECT

public:
    bool HasPartsLeft() const override { return m_Parts.HasPartsLeft(); }
    void BuildNextPart() override { m_Parts.BuildNext(); }

    // The grid found on attachment, until detachment.
    RecordsDataGrid *HeldRecordsDataGrid() const { return m_HeldRecordsDataGrid; }
    // The element named "RecordsDataGrid".
    RecordsDataGrid *RecordsDataGridElement() const { return m_RecordsDataGrid; }
    const Internal::StudyViewFrame &Frame() const { return m_Frame; }

protected:
    RecordStudyViewBase(const QString &defaultGridLayoutName, QWidget *parent = nullptr);

    // Builds the frame around the records grid and queues the settings column's parts, the last
    // being the selection area that buildSelection makes and binds through Bindings(). The view
    // then builds its parts at once unless its host builds them.
    void InitializeComponent(const QString &rootName, const QString &statsName,
                             std::function<QWidget *()> buildSelection);
    void BuildAllParts() { m_Parts.BuildAll(); }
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
    Qv::Controls::Core::ViewParts m_Parts;
    Internal::StudyViewFrame m_Frame;
    RecordsDataGrid *m_RecordsDataGrid = nullptr;
    QPointer<RecordsDataGrid> m_HeldRecordsDataGrid;
    QMetaObject::Connection m_DoubleTapped;
    Internal::VisualTreeAttachment m_Attachment;
};

} // namespace Orvane::Views
