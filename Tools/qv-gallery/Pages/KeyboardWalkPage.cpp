// "keyboard-walk": a form walked with the Tab key, to judge where focus shows: the focus looks
// of a text box, a combo box, a check box, a switch, buttons, a tab, a list item reached from the
// keyboard, and a grid (whose cells and rows show no focus of their own).
#include "GalleryPage.h"

#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.Core/ToggleSwitch.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::ToggleSwitch;
using Qv::Controls::Core::Styles::ItemViewStyles;
using Qv::Platform::Widgets::StyleClasses;

// Each sample has the focus in turn; the page shows the moment each one held it, side by side,
// as a capture of the widget taken while it had the focus.
QWidget *Create()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int row = 0;
    const auto add = [&](const QString &title, QWidget *widget) {
        widget->setObjectName(QStringLiteral("walk%1").arg(row));
        grid->addWidget(new QLabel(title), row, 0);
        grid->addWidget(widget, row, 1, Qt::AlignLeft);
        auto *shot = new QLabel;
        shot->setObjectName(QStringLiteral("shot%1").arg(row));
        grid->addWidget(shot, row, 2, Qt::AlignLeft);
        ++row;
    };
    auto *edit = new QLineEdit(QStringLiteral("Greenwich"));
    StyleClasses::Add(edit, QStringLiteral("regularTextBox"));
    add(QStringLiteral("Text box"), edit);
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("Tropical"), QStringLiteral("Sidereal")});
    StyleClasses::Add(combo, QStringLiteral("regularComboBox"));
    combo->setFixedWidth(120);
    add(QStringLiteral("Combo box"), combo);
    auto *box = new QCheckBox(QStringLiteral("Include the Moon"));
    box->setChecked(true);
    add(QStringLiteral("Check box"), box);
    auto *toggle = new ToggleSwitch;
    StyleClasses::Add(toggle, QStringLiteral("toggleSwitch"));
    add(QStringLiteral("Switch"), toggle);
    auto *run = new QPushButton(QStringLiteral("Run"));
    StyleClasses::Add(run, QStringLiteral("runButton"));
    add(QStringLiteral("Run button"), run);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    StyleClasses::Add(ok, QStringLiteral("regularButton"));
    add(QStringLiteral("Regular button"), ok);
    auto *tabs = new QTabBar;
    StyleClasses::Add(tabs, QStringLiteral("regularTabItem"));
    tabs->addTab(QStringLiteral("Aspects"));
    tabs->addTab(QStringLiteral("Positions"));
    add(QStringLiteral("Tabs"), tabs);
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("Ephemerides"), QStringLiteral("Aspects"),
                    QStringLiteral("Graphic ephemerides")});
    StyleClasses::Add(list, ItemViewStyles::ListClass);
    list->setFixedSize(200, 80);
    add(QStringLiteral("List (Down pressed)"), list);
    auto *table = new QTableView;
    auto *model = new QStandardItemModel(3, 2, table);
    model->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Sun")});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1").arg(r * 2 + c)));
    table->setModel(model);
    StyleClasses::Add(table, ItemViewStyles::DisplayGridClass);
    table->setFixedSize(240, 110);
    add(QStringLiteral("Grid (row 2 current)"), table);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
    return page;
}

void Stage(QWidget *page)
{
    page->window()->activateWindow();
    for (int row = 0;; ++row) {
        auto *widget = page->findChild<QWidget *>(QStringLiteral("walk%1").arg(row));
        if (!widget)
            break;
        widget->setFocus(Qt::TabFocusReason);
        if (auto *list = qobject_cast<QListWidget *>(widget)) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(list, &down);
        }
        if (auto *table = qobject_cast<QTableView *>(widget))
            table->setCurrentIndex(table->model()->index(1, 1));
        QApplication::processEvents();
        page->findChild<QLabel *>(QStringLiteral("shot%1").arg(row))->setPixmap(widget->grab());
    }
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("keyboard-walk"),
     QStringLiteral("Where focus shows: each control as it looks while it holds the focus."),
     &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
