#include "EphemeridesStudyView.h"

namespace Orvane::Views {

EphemeridesStudyView::EphemeridesStudyView(QWidget *parent)
    : RecordStudyViewBase(QStringLiteral("EphemeridesDataGridLayout"), parent)
    , m_Selection(Internal::BuildSingleSelection())
{
    InitializeComponent(QStringLiteral("EphemeridesStudyViewControl"),
                        QStringLiteral("EphemeridesRecordStats"), m_Selection.Area);
    Internal::BindSingleSelection(Bindings(), m_Selection);
}

} // namespace Orvane::Views
