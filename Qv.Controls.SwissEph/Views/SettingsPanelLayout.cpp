/*
 * Stacks caption and editor pairs in a grid installed on the panel, which becomes the parent of
 * the widgets added.
 */
#include "SettingsPanelLayout.h"

#include <Qv.Controls.Core/Styles/LabelStyles.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QGridLayout>
#include <QLabel>

namespace Qv::Controls::SwissEph::Views {

SettingsPanelLayout::SettingsPanelLayout(QWidget *panel)
    : m_Grid(new QGridLayout(panel))
{
    m_Grid->setContentsMargins(0, 10, 0, 0);
    m_Grid->setHorizontalSpacing(0);
    m_Grid->setVerticalSpacing(10);
    // Matches the fixed caption width in AddRow; change both together.
    m_Grid->setColumnMinimumWidth(0, 90);
    m_Grid->setColumnStretch(1, 1);
}

QLabel *SettingsPanelLayout::AddRow(const QString &caption, QWidget *editor)
{
    auto *label = new QLabel(caption);
    label->setFixedWidth(90);
    Platform::Widgets::StyleClasses::Add(label, Core::Styles::LabelStyles::RegularClass);
    // m_Rows is the next free row: the first call fills row 0, the second row 1.
    m_Grid->addWidget(label, m_Rows, 0, Qt::AlignVCenter);
    m_Grid->addWidget(editor, m_Rows, 1);
    ++m_Rows;
    return label;
}

} // namespace Qv::Controls::SwissEph::Views
