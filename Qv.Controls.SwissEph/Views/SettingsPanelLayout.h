#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QGridLayout;
class QLabel;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::SwissEph::Views {

// The two-column grid of the settings panels: captions 90 px wide, editors filling the rest,
// 10 px above every row.
class SettingsPanelLayout final
{
public:
    explicit SettingsPanelLayout(QWidget *panel);

    // Adds a row: a "regularLabel" caption and the editor; returns the caption.
    QLabel *AddRow(const QString &caption, QWidget *editor);

private:
    QGridLayout *m_Grid;
    int m_Rows = 0;
};

} // namespace Qv::Controls::SwissEph::Views
