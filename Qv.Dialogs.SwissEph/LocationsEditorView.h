#pragma once

#include "ReferenceDataEditorWindow.h"

#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsExchangeService.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
class QPushButton;
class QVBoxLayout;
QT_END_NAMESPACE

namespace Qv::Platform {
class ITimeZoneLookup;
} // namespace Qv::Platform

namespace Qv::Controls::Core {
class ItemsEditorDataGrid;
} // namespace Qv::Controls::Core

namespace Qv::Dialogs::SwissEph {

namespace ViewModels {
class LocationsEditorViewModel;
}

// The "Locations Editor" window: a menu, the grid of locations and the Add, Delete, Save and
// Close buttons over a LocationsEditorViewModel made for this window.
class LocationsEditorView final : public ReferenceDataEditorWindow
{
    Q_OBJECT

public:
    using ILocationsDataService
        = AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService;
    using ILocationsExchangeService
        = AppServices::SwissEph::ReferenceData::Interfaces::ILocationsExchangeService;

    // Without a lookup the process's default one places new and moved rows.
    LocationsEditorView(std::shared_ptr<ILocationsDataService> locationsDataService,
                        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
                        std::shared_ptr<ILocationsExchangeService> locationsExchangeService,
                        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
                        QWidget *parent = nullptr,
                        std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup = nullptr);

    ViewModels::LocationsEditorViewModel *ViewModel() const { return m_ViewModel; }
    Controls::Core::ItemsEditorDataGrid *LocationsDataGrid() const { return m_LocationsDataGrid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildMenu(QVBoxLayout *dock);
    void BuildGrid(QVBoxLayout *dock);
    void BuildButtons(QVBoxLayout *dock);
    void SelectionToViewModel();
    void SelectionFromViewModel();

    ViewModels::LocationsEditorViewModel *m_ViewModel = nullptr;
    QMenu *m_FileMenu = nullptr;
    QMenu *m_DataMenu = nullptr;
    QAction *m_SaveMenuItem = nullptr;
    QAction *m_ExitMenuItem = nullptr;
    QAction *m_ImportMenuItem = nullptr;
    QAction *m_ExportMenuItem = nullptr;
    Controls::Core::ItemsEditorDataGrid *m_LocationsDataGrid = nullptr;
    QPushButton *m_AddLocationButton = nullptr;
    QPushButton *m_DeleteLocationButton = nullptr;
    QPushButton *m_SaveLocationsButton = nullptr;
    QPushButton *m_CloseLocationsEditorButton = nullptr;
    bool m_Placed = false;
};

} // namespace Qv::Dialogs::SwissEph
