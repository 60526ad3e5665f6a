// "grid": a records table of 30 rows in the rounded grid frame, two rows selected, a long
// header wrapped, the pointer over a row; and a compact numeric grid, enabled and disabled.
#include "GalleryPage.h"

#include <Qv.Controls.Core/RoundedClipFrame.h>
#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::RoundedClipFrame;
using Qv::Controls::Core::Styles::ItemViewStyles;
using Qv::Platform::Widgets::StyleClasses;

class RecordsModel final : public QStandardItemModel
{
public:
    RecordsModel(int rows, QObject *parent)
        : QStandardItemModel(rows, 4, parent)
    {
        setHorizontalHeaderLabels({QStringLiteral("Date and time (UT)"), QStringLiteral("Sun"),
                                   QStringLiteral("Moon"),
                                   QStringLiteral("True lunar node, geocentric longitude")});
        for (int r = 0; r < rows; ++r) {
            setItem(r, 0,
                    new QStandardItem(
                        QStringLiteral("2024-03-%1 00:00").arg(r + 1, 2, 10, QChar(u'0'))));
            setItem(r, 1,
                    new QStandardItem(QStringLiteral("%1°%2' Pis")
                                          .arg(10 + r)
                                          .arg((r * 7) % 60, 2, 10, QChar(u'0'))));
            setItem(r, 2,
                    new QStandardItem(QStringLiteral("%1°%2' Ari")
                                          .arg((r * 13) % 30)
                                          .arg((r * 29) % 60, 2, 10, QChar(u'0'))));
            setItem(r, 3,
                    new QStandardItem(QStringLiteral("%1.%2").arg(15 - r / 10).arg(990 - r * 3)));
        }
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == ItemViewStyles::CellClassRole)
            return index.column() == 0 ? QStringList{QStringLiteral("regularCell")}
                                       : QStringList{ItemViewStyles::AlignRightCellClass};
        return QStandardItemModel::data(index, role);
    }
};

QTableView *Grid(const QString &name, const QString &styleClass, int rows)
{
    auto *view = new QTableView;
    view->setObjectName(name);
    view->setModel(new RecordsModel(rows, view));
    StyleClasses::Add(view, styleClass);
    if (styleClass == ItemViewStyles::DisplayGridClass)
        view->verticalHeader()->setDefaultSectionSize(24);
    view->setColumnWidth(0, 150);
    view->setColumnWidth(1, 90);
    view->setColumnWidth(2, 90);
    view->setColumnWidth(3, 100);
    return view;
}

QWidget *Create()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    auto *frame = new RoundedClipFrame;
    StyleClasses::Add(frame, QStringLiteral("roundedGridClip"));
    QTableView *records = Grid(QStringLiteral("Records"), ItemViewStyles::DisplayGridClass, 30);
    frame->SetContent(records);
    frame->setFixedSize(440, 520);
    layout->addWidget(frame, 0, Qt::AlignTop);
    auto *numerics = new QVBoxLayout;
    for (const char *name : {"Numeric", "NumericDisabled"}) {
        QTableView *numeric = Grid(QString::fromLatin1(name), ItemViewStyles::NumericGridClass, 5);
        numeric->setFixedSize(440, 160);
        numerics->addWidget(numeric);
    }
    numerics->addStretch();
    layout->addLayout(numerics);
    return page;
}

void MovePointer(QTableView *view, int row)
{
    const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

void Stage(QWidget *page)
{
    auto *records = page->findChild<QTableView *>(QStringLiteral("Records"));
    for (int row : {3, 4})
        records->selectionModel()->select(records->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    MovePointer(records, 7);
    MovePointer(page->findChild<QTableView *>(QStringLiteral("Numeric")), 2);
    page->findChild<QTableView *>(QStringLiteral("NumericDisabled"))->setEnabled(false);
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("grid"),
     QStringLiteral("A records grid in its rounded frame (two rows selected) and numeric grids."),
     &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
