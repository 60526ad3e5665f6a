#include "LocationsEditorView.h"

#include "ResourceDictionaries/IconResources.h"
#include "ViewModels/LocationsEditorViewModel.h"

#include <Qv.DialogServices/Widgets/DialogContent.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/FileDialogStorageProvider.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeBackground.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/ObservableListModel.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace Qv::Dialogs::SwissEph {

using Platform::Widgets::CommandBinding;
using Platform::Widgets::PathIconEngine;
using Platform::Widgets::StyleClasses;
using ViewModels::LocationsEditorViewModel;
using ViewModels::ObservableGeoItem;

namespace {

struct Column
{
    const char *Header;
    int Weight;
    int MinimumWidth;
    const char *EditorName;
};

constexpr Column Columns[] = {
    {"Name", 2, 180, "LocationNameEditTextBox"},
    {"Latitude", 1, 100, "LocationLatitudeEditTextBox"},
    {"Longitude", 1, 100, "LocationLongitudeEditTextBox"},
    {"Height (feet)", 1, 90, "LocationHeightEditTextBox"},
};

constexpr int CellFontPixels = 12;
constexpr int CellLeftMargin = 11;
constexpr int CellRightMargin = 10;

QFont CellFont(QFont font)
{
    font.setPixelSize(CellFontPixels);
    return font;
}

// The text of a number as the grid shows and edits it.
QString NumberText(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

// Cells shown with their margins and edited in a text box; the model turns the text into the
// row's value.
class LocationCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setObjectName(QString::fromLatin1(Columns[index.column()].EditorName));
        editor->setFont(CellFont(editor->font()));
        editor->setFrame(false);
        editor->setTextMargins(CellLeftMargin - 2, 0, CellRightMargin - 2, 0);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        const QString text = background.text;
        background.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        const QRect textRect = option.rect.adjusted(CellLeftMargin, 0, -CellRightMargin, 0);
        painter->save();
        painter->setFont(CellFont(option.font));
        painter->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(
            textRect, Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        painter->restore();
    }
};

QIcon MenuIcon(const char *geometryKey)
{
    return PathIconEngine::Icon(
        QString::fromLatin1(geometryKey),
        {QStringLiteral("TextFillColorPrimary"), QStringLiteral("GlyphDisabledColor"), {}, {}});
}

QPushButton *RegularButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    StyleClasses::Add(button, QStringLiteral("regularButton"));
    return button;
}

} // namespace

LocationsEditorView::LocationsEditorView(
    std::shared_ptr<ILocationsDataService> locationsDataService,
    std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<ILocationsExchangeService> locationsExchangeService,
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter, QWidget *parent,
    std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup)
    : ReferenceDataEditorWindow(parent)
{
    ResourceDictionaries::IconResources::Register(Platform::Widgets::ThemeRegistry::Current());
    setObjectName(QStringLiteral("LocationsEditorWindow"));
    setWindowTitle(QStringLiteral("Locations Editor"));
    resize(800, 500);
    Platform::Widgets::ThemeBackground::Set(this,
                                            QStringLiteral("SolidBackgroundFillColorSecondary"));

    m_ViewModel = new LocationsEditorViewModel(
        this, std::make_shared<Platform::Widgets::FileDialogStorageProvider>(this),
        std::move(messageDialogs), std::move(locationsDataService),
        std::move(locationsExchangeService), std::move(failureReporter), std::move(timeZoneLookup),
        this);

    QWidget *content
        = DialogServices::DialogContent::Create(this, QStringLiteral("LocationsEditorContent"),
                                                DialogServices::DialogContent::Sizing::Free);
    auto *dock = new QVBoxLayout(content);
    dock->setContentsMargins(15, 2, 15, 15);
    dock->setSpacing(0);
    BuildMenu(dock);
    BuildGrid(dock);
    BuildButtons(dock);

    Platform::Widgets::DataContext::Set(this, m_ViewModel);
    AttachEditor(m_ViewModel);
    DialogServices::ThemedIcon::SetGeometry(this,
                                            ResourceDictionaries::IconResources::LocationGeometry);
    DialogServices::DialogContent::Finish(content);
}

void LocationsEditorView::BuildMenu(QVBoxLayout *dock)
{
    auto *menu = new QMenuBar(dock->parentWidget());
    menu->setObjectName(QStringLiteral("LocationsEditorMenu"));
    menu->setNativeMenuBar(false);
    menu->setFixedHeight(24);
    Platform::Widgets::ThemeBackground::Set(menu,
                                            QStringLiteral("SolidBackgroundFillColorSecondary"));
    StyleClasses::Add(menu, QStringLiteral("dialogMenuItem"));

    m_FileMenu = menu->addMenu(QStringLiteral("&File"));
    m_FileMenu->setObjectName(QStringLiteral("LocationsEditorFileMenuItem"));
    m_FileMenu->menuAction()->setObjectName(QStringLiteral("LocationsEditorFileMenuItem"));
    m_SaveMenuItem = m_FileMenu->addAction(MenuIcon("SaveGeometry"), QStringLiteral("&Save"));
    m_SaveMenuItem->setObjectName(QStringLiteral("SaveMenuItem"));
    m_FileMenu->addSeparator();
    m_ExitMenuItem
        = m_FileMenu->addAction(MenuIcon("ExitApplicationGeometry"), QStringLiteral("E&xit"));
    m_ExitMenuItem->setObjectName(QStringLiteral("ExitMenuItem"));

    m_DataMenu = menu->addMenu(QStringLiteral("&Data"));
    m_DataMenu->setObjectName(QStringLiteral("LocationsEditorDataMenuItem"));
    m_DataMenu->menuAction()->setObjectName(QStringLiteral("LocationsEditorDataMenuItem"));
    m_ImportMenuItem = m_DataMenu->addAction(MenuIcon("ImportGeometry"), QStringLiteral("Import"));
    m_ImportMenuItem->setObjectName(QStringLiteral("ImportMenuItem"));
    m_ExportMenuItem = m_DataMenu->addAction(MenuIcon("ExportGeometry"), QStringLiteral("&Export"));
    m_ExportMenuItem->setObjectName(QStringLiteral("ExportMenuItem"));
    for (QMenu *submenu : {m_FileMenu, m_DataMenu})
        StyleClasses::Add(submenu, QStringLiteral("subMenuItem"));

    CommandBinding::Bind(m_SaveMenuItem, m_ViewModel->SaveItemsCmd());
    CommandBinding::Bind(m_ExitMenuItem, m_ViewModel->CloseWindowCmd());
    CommandBinding::Bind(m_ImportMenuItem, m_ViewModel->ImportLocationsCmd());
    CommandBinding::Bind(m_ExportMenuItem, m_ViewModel->ExportLocationsCmd());
    dock->addWidget(menu);
}

void LocationsEditorView::BuildGrid(QVBoxLayout *dock)
{
    auto &rows = m_ViewModel->Locations();
    QStringList headers;
    for (const Column &column : Columns)
        headers << QString::fromLatin1(column.Header);
    m_Model = new Platform::ObservableTableModel(
        &rows, headers,
        [&rows](int row, int column, int role) -> QVariant {
            if (role != Qt::DisplayRole && role != Qt::EditRole)
                return {};
            const ObservableGeoItem *item = rows.At(row);
            switch (column) {
            case 0:
                return item->Name();
            case 1:
                return NumberText(item->Latitude());
            case 2:
                return NumberText(item->Longitude());
            default:
                return NumberText(item->Height());
            }
        },
        [&rows](int row, int column, const QVariant &value) {
            ObservableGeoItem *item = rows.At(row);
            if (column == 0) {
                item->SetName(value.toString());
                return true;
            }
            bool converted = false;
            const double number = QLocale::c().toDouble(value.toString().trimmed(), &converted);
            // Text that is no number leaves the row's value as it was.
            if (!converted)
                return false;
            if (column == 1)
                item->SetLatitude(number);
            else if (column == 2)
                item->SetLongitude(number);
            else
                item->SetHeight(number);
            return true;
        },
        this);

    // A row's own changes (from the editor or elsewhere) reach the grid; a row is followed once.
    const auto follow = [this, &rows](ObservableGeoItem *item) {
        QObject::disconnect(item, nullptr, m_Model, nullptr);
        connect(item, &Platform::ObservableObject::PropertyChanged, m_Model,
                [this, &rows, item] { m_Model->RowChanged(rows.IndexOf(item)); });
    };
    for (int i = 0; i < rows.Count(); ++i)
        follow(rows.At(i));
    connect(&rows, &Platform::ObservableListBase::changed, m_Model,
            [&rows, follow](const Platform::ListChange &change) {
                const bool added = change.Action == Platform::ListChange::Insert
                                   || change.Action == Platform::ListChange::Replace;
                const int first = added ? change.Index : 0;
                const int end = added ? change.Index + change.Count
                                : change.Action == Platform::ListChange::Reset ? rows.Count()
                                                                               : 0;
                for (int i = first; i < end; ++i)
                    follow(rows.At(i));
            });

    m_LocationsDataGrid = new QTableView(dock->parentWidget());
    m_LocationsDataGrid->setObjectName(QStringLiteral("LocationsDataGrid"));
    m_LocationsDataGrid->setModel(m_Model);
    m_LocationsDataGrid->setItemDelegate(new LocationCellDelegate(m_LocationsDataGrid));
    m_LocationsDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_LocationsDataGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_LocationsDataGrid->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_LocationsDataGrid->verticalHeader()->hide();
    m_LocationsDataGrid->verticalHeader()->setDefaultSectionSize(24);
    m_LocationsDataGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_LocationsDataGrid->horizontalHeader()->setHighlightSections(false);
    m_LocationsDataGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_LocationsDataGrid->setFont(CellFont(m_LocationsDataGrid->font()));
    for (int column = 0; column < static_cast<int>(std::size(Columns)); ++column)
        m_LocationsDataGrid->setColumnWidth(column, Columns[column].MinimumWidth);
    m_LocationsDataGrid->viewport()->installEventFilter(this);

    connect(m_LocationsDataGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &LocationsEditorView::SelectionToViewModel);
    connect(m_ViewModel, &ViewModels::ReferenceDataEditorCore::SelectedItemChanged, this,
            &LocationsEditorView::SelectionFromViewModel);
    m_ViewModel->ConnectItemAdded(this, [this] { EditAddedRow(); });

    dock->addSpacing(5);
    dock->addWidget(m_LocationsDataGrid, 1);
}

void LocationsEditorView::BuildButtons(QVBoxLayout *dock)
{
    QWidget *parent = dock->parentWidget();
    m_AddLocationButton = RegularButton(QStringLiteral("Add"), "AddButton", parent);
    m_DeleteLocationButton = RegularButton(QStringLiteral("Delete"), "DeleteButton", parent);
    m_SaveLocationsButton = RegularButton(QStringLiteral("Save"), "SaveButton", parent);
    m_CloseLocationsEditorButton = RegularButton(QStringLiteral("Close"), "CloseButton", parent);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 7, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_AddLocationButton);
    row->addSpacing(7);
    row->addWidget(m_DeleteLocationButton);
    row->addStretch(1);
    row->addSpacing(7);
    row->addWidget(m_SaveLocationsButton);
    row->addSpacing(7);
    row->addWidget(m_CloseLocationsEditorButton);
    dock->addLayout(row);

    CommandBinding::Bind(m_AddLocationButton, m_ViewModel->AddItemCmd());
    CommandBinding *deleting = CommandBinding::Bind(m_DeleteLocationButton,
                                                    m_ViewModel->DeleteItemCmd(), SelectedRows());
    const auto refreshDeleting = [this, deleting] {
        deleting->SetParameter(SelectedRows());
    };
    connect(m_LocationsDataGrid->selectionModel(), &QItemSelectionModel::selectionChanged, deleting,
            refreshDeleting);
    connect(m_Model, &QAbstractItemModel::rowsRemoved, deleting, refreshDeleting);
    connect(m_Model, &QAbstractItemModel::modelReset, deleting, refreshDeleting);
    CommandBinding::Bind(m_SaveLocationsButton, m_ViewModel->SaveItemsCmd());
    CommandBinding::Bind(m_CloseLocationsEditorButton, m_ViewModel->CloseWindowCmd());
}

QVariant LocationsEditorView::SelectedRows() const
{
    QList<QObject *> rows;
    const auto &list = m_ViewModel->Locations();
    for (const QModelIndex &index : m_LocationsDataGrid->selectionModel()->selectedRows())
        if (index.row() < list.Count())
            rows << list.At(index.row());
    return QVariant::fromValue(rows);
}

void LocationsEditorView::SelectionToViewModel()
{
    const QModelIndex current = m_LocationsDataGrid->currentIndex();
    const auto &rows = m_ViewModel->Locations();
    ObservableGeoItem *row
        = current.isValid() && current.row() < rows.Count() ? rows.At(current.row()) : nullptr;
    m_ViewModel->SetSelectedItem(row);
}

void LocationsEditorView::SelectionFromViewModel()
{
    const int row = m_ViewModel->Locations().IndexOf(m_ViewModel->SelectedItem());
    if (row < 0) {
        if (m_LocationsDataGrid->currentIndex().isValid())
            m_LocationsDataGrid->selectionModel()->clear();
        return;
    }
    if (m_LocationsDataGrid->currentIndex().row() == row)
        return;
    m_LocationsDataGrid->selectionModel()->setCurrentIndex(
        m_Model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void LocationsEditorView::EditAddedRow()
{
    const int row = m_ViewModel->Locations().IndexOf(m_ViewModel->SelectedItem());
    if (row < 0)
        return;
    const QModelIndex index = m_Model->index(row, 0);
    m_LocationsDataGrid->scrollTo(index);
    m_LocationsDataGrid->setCurrentIndex(index);
    m_LocationsDataGrid->edit(index);
}

void LocationsEditorView::SizeColumns()
{
    int weights = 0;
    for (const Column &column : Columns)
        weights += column.Weight;
    const int available = m_LocationsDataGrid->viewport()->width();
    for (int i = 0; i < static_cast<int>(std::size(Columns)); ++i)
        m_LocationsDataGrid->setColumnWidth(
            i, std::max(Columns[i].MinimumWidth, available * Columns[i].Weight / weights));
}

bool LocationsEditorView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_LocationsDataGrid->viewport() && event->type() == QEvent::Resize)
        SizeColumns();
    return ReferenceDataEditorWindow::eventFilter(watched, event);
}

void LocationsEditorView::showEvent(QShowEvent *event)
{
    // Opens centred on the screen, once; later showings keep where the user put it.
    if (isWindow() && !std::exchange(m_Placed, true)) {
        if (const QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    ReferenceDataEditorWindow::showEvent(event);
}

} // namespace Qv::Dialogs::SwissEph
