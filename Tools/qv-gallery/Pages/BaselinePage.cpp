// "baseline": what every window relies on before any family styles it: an unclassed text box
// with a selection, a scroll area, a tooltip and an open context menu.
#include "GalleryPage.h"

#include <Qv.Platform.Widgets/Entrance.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

QWidget *Create()
{
    auto *page = new QWidget;
    page->setMinimumSize(640, 420);
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    layout->addWidget(new QLabel(QStringLiteral("Text box")), 0, 0);
    auto *edit = new QLineEdit(QStringLiteral("Ephemeris from 2024-01-01 to 2024-12-31"));
    edit->setObjectName(QStringLiteral("BaselineTextBox"));
    layout->addWidget(edit, 0, 1);

    layout->addWidget(new QLabel(QStringLiteral("Scroll area")), 1, 0, Qt::AlignTop);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("BaselineScrollArea"));
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    for (int i = 1; i <= 30; ++i)
        linesLayout->addWidget(new QLabel(
            QStringLiteral("Line %1 of a long list that is wider than the area around it, so "
                           "that both scroll bars show")
                .arg(i)));
    scroll->setWidget(lines);
    scroll->setFixedHeight(180);
    layout->addWidget(scroll, 1, 1);

    layout->addWidget(new QLabel(QStringLiteral("Tooltip and context menu")), 2, 0);
    auto *button = new QPushButton(QStringLiteral("Hover me"));
    button->setObjectName(QStringLiteral("BaselineTooltipTarget"));
    button->setToolTip(QStringLiteral("A tooltip in the theme's colours"));
    layout->addWidget(button, 2, 1, Qt::AlignLeft);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);

    auto *menu = new QMenu(page);
    menu->setObjectName(QStringLiteral("BaselineContextMenu"));
    menu->addAction(QStringLiteral("Copy"));
    menu->addAction(QStringLiteral("Paste"))->setEnabled(false);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select All"));
    Qv::Platform::Widgets::Entrance::AttachPopupFade(menu);
    return page;
}

void Stage(QWidget *page)
{
    auto *edit = page->findChild<QLineEdit *>(QStringLiteral("BaselineTextBox"));
    page->window()->activateWindow();
    edit->setFocus();
    edit->setSelection(16, 10);
    auto *button = page->findChild<QPushButton *>(QStringLiteral("BaselineTooltipTarget"));
    auto *menu = page->findChild<QMenu *>(QStringLiteral("BaselineContextMenu"));
    menu->popup(page->mapToGlobal(QPoint(page->width() - 200, page->height() - 150)));
    // The window's deactivation as the menu opens would hide a tooltip shown now.
    QTimer::singleShot(50, button, [button] {
        QToolTip::showText(button->mapToGlobal(QPoint(20, button->height() + 4)), button->toolTip(),
                           button, {}, 60000);
    });
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("baseline"),
     QStringLiteral("Text box with a selection, scroll area, tooltip and context menu."), &Create,
     &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
