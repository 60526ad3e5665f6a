#include "SelectableMetricsListBox.h"

namespace Qv::Controls::SwissEph::Views {

SelectableMetricsListBox::SelectableMetricsListBox(QWidget *parent)
    : SelectionListBox(
        QStringLiteral("SelectableMetricsListBoxControl"),
        QStringLiteral("MetricsListClipContentControl"), QStringLiteral("MetricSelectionsListBox"),
        QStringLiteral("MetricSelectionsContextMenu"), QStringLiteral("Metrics"), parent)
    , m_Mirror(new SelectableRowsMirror(this))
{
    connect(m_Mirror, &SelectableRowsMirror::RowsRebuilt, this,
            [this] { Rows()->SetRows(m_Mirror->Rows()); });
}

QList<QObject *> SelectableMetricsListBox::SourceItems() const
{
    return QList<QObject *>(m_Mirror->Rows().begin(), m_Mirror->Rows().end());
}

} // namespace Qv::Controls::SwissEph::Views
