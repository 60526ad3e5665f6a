#include "RecordStudyViewBase.h"

#include "Internal/ChartHandOff.h"
#include "Internal/ContextBindings.h"

#include <Qv.Controls.Core/RoundedClipFrame.h>
#include <Qv.Controls.SwissEph/ViewModels/GeneratorStudyViewModel.h>

namespace Orvane::Views {

using Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel;

RecordStudyViewBase::RecordStudyViewBase(const QString &defaultGridLayoutName, QWidget *parent)
    : GeneratorStudyViewBase(defaultGridLayoutName, parent)
    , m_Bindings(new Internal::ContextBindings(this))
{ }

void RecordStudyViewBase::InitializeComponent(const QString &rootName, const QString &statsName,
                                              QWidget *selectionArea)
{
    setObjectName(rootName);
    m_RecordsDataGrid = new RecordsDataGrid;
    m_RecordsDataGrid->setObjectName(QStringLiteral("RecordsDataGrid"));
    m_RecordsDataGrid->setFrameShape(QFrame::NoFrame);
    m_Frame
        = Internal::BuildStudyViewFrame(this, *m_Bindings, selectionArea, m_RecordsDataGrid,
                                        QStringLiteral("RecordsGridClipContentControl"), statsName);
    m_Frame.ButtonBar->SetRecordsGrid(m_RecordsDataGrid);
    WireRecordsDataGrid(m_RecordsDataGrid);
    BindGrid();
}

void RecordStudyViewBase::BindGrid()
{
    m_Bindings->Add([grid = m_RecordsDataGrid](QObject *context, QObject *) {
        auto *study = qobject_cast<GeneratorStudyViewModel *>(context);
        grid->SetItemsSource(study ? study->Records() : nullptr);
    });
}

bool RecordStudyViewBase::event(QEvent *event)
{
    const bool handled = GeneratorStudyViewBase::event(event);
    m_Attachment.Follow(
        *this, *event, [this] { OnAttachedToVisualTree(); },
        [this] { OnDetachedFromVisualTree(); });
    return handled;
}

void RecordStudyViewBase::OnAttachedToVisualTree()
{
    GeneratorStudyViewBase::OnAttachedToVisualTree();
    if (m_HeldRecordsDataGrid || !m_RecordsDataGrid)
        return;
    m_HeldRecordsDataGrid = m_RecordsDataGrid;
    m_DoubleTapped = connect(m_RecordsDataGrid, &QAbstractItemView::doubleClicked, this,
                             &RecordStudyViewBase::RecordsDataGrid_OnDoubleTapped);
}

void RecordStudyViewBase::OnDetachedFromVisualTree()
{
    if (m_HeldRecordsDataGrid) {
        disconnect(m_DoubleTapped);
        m_HeldRecordsDataGrid = nullptr;
    }
    Cleanup();
}

void RecordStudyViewBase::RecordsDataGrid_OnDoubleTapped(const QModelIndex &index)
{
    // Only a cell of a record's row: headers and empty space give no valid index.
    const auto *records = m_RecordsDataGrid->ItemsSource();
    if (!index.isValid() || !records || index.row() >= records->Count())
        return;
    const auto &record = records->At(index.row());
    if (!record)
        return;
    Internal::HandOffMundaneChart(DataContext(), record->DateTimeUtc());
}

} // namespace Orvane::Views
