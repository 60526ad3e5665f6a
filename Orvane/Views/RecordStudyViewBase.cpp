#include "RecordStudyViewBase.h"

#include "Internal/ChartHandOff.h"
#include "Internal/ContextBindings.h"

#include <Qv.Controls.Core/RoundedClipFrame.h>
#include <Qv.Controls.SwissEph/ViewModels/GeneratorStudyViewModel.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

namespace Orvane::Views {

using Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel;

RecordStudyViewBase::RecordStudyViewBase(const QString &defaultGridLayoutName, QWidget *parent)
    : GeneratorStudyViewBase(defaultGridLayoutName, parent)
    , m_Bindings(new Internal::ContextBindings(this))
{ }

void RecordStudyViewBase::InitializeComponent(const QString &rootName, const QString &statsName,
                                              std::function<QWidget *()> buildSelection)
{
    setObjectName(rootName);
    m_RecordsDataGrid = new RecordsDataGrid;
    m_RecordsDataGrid->setObjectName(QStringLiteral("RecordsDataGrid"));
    m_RecordsDataGrid->setFrameShape(QFrame::NoFrame);
    m_RecordsDataGrid->AddColumn(DateTimeColumn());
    m_Frame
        = Internal::BuildStudyViewFrame(this, *m_Bindings, m_RecordsDataGrid,
                                        QStringLiteral("RecordsGridClipContentControl"), statsName);
    m_Frame.ButtonBar->SetRecordsGrid(m_RecordsDataGrid);
    WireRecordsDataGrid(m_RecordsDataGrid);
    BindGrid();
    Internal::AddSettingsParts(m_Parts, m_Frame, *m_Bindings, std::move(buildSelection));
}

Qv::Controls::SwissEph::Views::RecordsColumn RecordStudyViewBase::DateTimeColumn()
{
    // The width limits are the application's resources, read once.
    const auto &resources = Qv::Platform::Widgets::ThemeRegistry::Current();
    Qv::Controls::SwissEph::Views::RecordsColumn column;
    column.Tag = Qv::RecordGenerators::Records::RecordColumnIds::DateTime;
    column.Header = QStringLiteral("Date Time");
    column.MinWidth = int(resources.Number(QStringLiteral("DateTimeColumnMinWidth")).value_or(0));
    column.MaxWidth
        = int(resources.Number(QStringLiteral("DateTimeColumnMaxWidth")).value_or(QWIDGETSIZE_MAX));
    column.CellClass = QStringLiteral("regularCell");
    return column;
}

void RecordStudyViewBase::BindGrid()
{
    m_Bindings->Add([grid = m_RecordsDataGrid](QObject *context, QObject *scope) {
        auto *study = qobject_cast<GeneratorStudyViewModel *>(context);
        grid->SetItemsSource(study ? study->Records() : nullptr);
        grid->SetCopyEventDateCmd(study ? study->CopyRecordDateCmd() : nullptr);
        grid->SetCopyEventDateTimeCmd(study ? study->CopyRecordDateTimeCmd() : nullptr);
        if (!study)
            return;
        grid->SetSelectedItem(study->SelectedRecord());
        QObject::connect(grid, &RecordsDataGrid::SelectedItemChanged, scope, [grid, study] {
            study->SetSelectedRecord(grid->SelectedItem());
            if (grid->SelectedItem() != study->SelectedRecord())
                grid->SetSelectedItem(study->SelectedRecord());
        });
        QObject::connect(study, &GeneratorStudyViewModel::SelectedRecordChanged, scope,
                         [grid, study] {
                             if (grid->SelectedItem() != study->SelectedRecord())
                                 grid->SetSelectedItem(study->SelectedRecord());
                         });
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
    if (!index.isValid())
        return;
    const auto record = m_RecordsDataGrid->RecordsModel()->RecordAt(index.row());
    if (!record)
        return;
    Internal::HandOffMundaneChart(DataContext(), record->DateTimeUtc());
}

} // namespace Orvane::Views
