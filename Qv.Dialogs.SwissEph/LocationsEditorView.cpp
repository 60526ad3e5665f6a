#include "LocationsEditorView.h"

#include "ResourceDictionaries/IconResources.h"
#include "ViewModels/LocationsEditorViewModel.h"

#include <Qv.Controls.Core/ItemsEditorDataGrid.h>
#include <Qv.DialogServices/Widgets/DialogButtons.h>
#include <Qv.DialogServices/Widgets/DialogContent.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.DialogServices/Widgets/WindowPlacement.h>
#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/FileDialogStorageProvider.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeBackground.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Qv::Dialogs::SwissEph {

using Platform::Widgets::CommandBinding;
using Platform::Widgets::PathIconEngine;
using Platform::Widgets::StyleClasses;
using ViewModels::LocationsEditorViewModel;

namespace {

struct Column
{
    const char *Header;
    Platform::PropertyName Property;
    double Weight;
    int MinimumWidth;
    const char *EditorName;
};

constexpr Column Columns[] = {
    {"Name", ViewModels::ObservableGeoItem::NameProperty, 2, 180, "LocationNameEditTextBox"},
    {"Latitude", ViewModels::ObservableGeoItem::LatitudeProperty, 1, 100,
     "LocationLatitudeEditTextBox"},
    {"Longitude", ViewModels::ObservableGeoItem::LongitudeProperty, 1, 100,
     "LocationLongitudeEditTextBox"},
    {"Height (feet)", ViewModels::ObservableGeoItem::HeightProperty, 1, 90,
     "LocationHeightEditTextBox"},
};

QIcon MenuIcon(const char *geometryKey)
{
    return PathIconEngine::Icon(
        QString::fromLatin1(geometryKey),
        {QStringLiteral("TextFillColorPrimary"), QStringLiteral("GlyphDisabledColor"), {}, {}});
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
    m_LocationsDataGrid = new Controls::Core::ItemsEditorDataGrid(dock->parentWidget());
    m_LocationsDataGrid->setObjectName(QStringLiteral("LocationsDataGrid"));
    std::vector<Controls::Core::ItemsEditorDataGrid::Column> columns;
    std::vector<Controls::Core::ItemsEditorDataGrid::StarWidth> widths;
    for (const Column &column : Columns) {
        Controls::Core::ItemsEditorDataGrid::Column gridColumn;
        gridColumn.Header = QString::fromLatin1(column.Header);
        gridColumn.Property = column.Property.View().toLatin1();
        gridColumn.EditorName = QString::fromLatin1(column.EditorName);
        columns.push_back(std::move(gridColumn));
        widths.push_back({column.Weight, column.MinimumWidth});
    }
    m_LocationsDataGrid->SetItemsSource(&m_ViewModel->Locations());
    m_LocationsDataGrid->SetColumns(std::move(columns));
    m_LocationsDataGrid->SetStarWidths(std::move(widths));
    m_LocationsDataGrid->SetEditor(m_ViewModel);

    connect(m_LocationsDataGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &LocationsEditorView::SelectionToViewModel);
    connect(m_ViewModel, &ViewModels::ReferenceDataEditorCore::SelectedItemChanged, this,
            &LocationsEditorView::SelectionFromViewModel);
    // Removing the current row moves the grid's current row to a neighbour without selecting
    // it, and the view model takes that neighbour as its selection: select it in the grid too,
    // so that it shows and Delete stays at hand.
    connect(m_LocationsDataGrid->model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        const int row = m_ViewModel->Locations().IndexOf(m_ViewModel->SelectedItem());
        if (row >= 0 && !m_LocationsDataGrid->selectionModel()->isRowSelected(row))
            m_LocationsDataGrid->SetSelectedIndex(row);
    });

    dock->addSpacing(5);
    dock->addWidget(m_LocationsDataGrid, 1);
}

void LocationsEditorView::BuildButtons(QVBoxLayout *dock)
{
    QWidget *parent = dock->parentWidget();
    m_AddLocationButton = DialogServices::DialogButtons::Regular(
        QStringLiteral("Add"), QStringLiteral("AddButton"), parent);
    m_DeleteLocationButton = DialogServices::DialogButtons::Regular(
        QStringLiteral("Delete"), QStringLiteral("DeleteButton"), parent);
    m_SaveLocationsButton = DialogServices::DialogButtons::Regular(
        QStringLiteral("Save"), QStringLiteral("SaveButton"), parent);
    m_CloseLocationsEditorButton = DialogServices::DialogButtons::Regular(
        QStringLiteral("Close"), QStringLiteral("CloseButton"), parent);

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
    CommandBinding *deleting
        = CommandBinding::Bind(m_DeleteLocationButton, m_ViewModel->DeleteItemCmd(),
                               QVariant::fromValue(QList<QObject *>()));
    const auto refreshDeleting = [this, deleting] {
        deleting->SetParameter(QVariant::fromValue(m_LocationsDataGrid->SelectedItems()));
    };
    connect(m_LocationsDataGrid->selectionModel(), &QItemSelectionModel::selectionChanged, deleting,
            refreshDeleting);
    connect(m_LocationsDataGrid->model(), &QAbstractItemModel::rowsRemoved, deleting,
            refreshDeleting);
    connect(m_LocationsDataGrid->model(), &QAbstractItemModel::modelReset, deleting,
            refreshDeleting);
    CommandBinding::Bind(m_SaveLocationsButton, m_ViewModel->SaveItemsCmd());
    CommandBinding::Bind(m_CloseLocationsEditorButton, m_ViewModel->CloseWindowCmd());
}

void LocationsEditorView::SelectionToViewModel()
{
    const QModelIndex current = m_LocationsDataGrid->currentIndex();
    const auto &rows = m_ViewModel->Locations();
    m_ViewModel->SetSelectedItem(
        current.isValid() && current.row() < rows.Count() ? rows.At(current.row()) : nullptr);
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
    m_LocationsDataGrid->SetSelectedIndex(row);
}

void LocationsEditorView::showEvent(QShowEvent *event)
{
    // Opens centred on the screen, once; later showings keep where the user put it.
    DialogServices::WindowPlacement::CenterOnFirstShow(this, m_Placed);
    ReferenceDataEditorWindow::showEvent(event);
}

} // namespace Qv::Dialogs::SwissEph
