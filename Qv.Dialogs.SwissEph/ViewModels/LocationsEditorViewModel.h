/*
 * Binds the generic reference data editor to locations by naming the row and item types and
 * overriding its conversion, import, export and save steps. The public members mostly give
 * location names to what the base class already holds, so both sets of names reach the same rows,
 * selection and commands.
 */
#pragma once

#include "ObservableLocation.h"
#include "ReferenceDataEditorViewModel.h"

#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsExchangeService.h>

namespace Qv::Dialogs::SwissEph::ViewModels {

// The locations editor: the shared list of locations as editable rows, saved back through the
// locations data service and exchanged as CSV.
class LocationsEditorViewModel final :
    public ReferenceDataEditorViewModel<ObservableLocation, SwissEphemeris::Location>
{
    Q_OBJECT
    Q_PROPERTY(QObject *SelectedLocation READ SelectedItemObject NOTIFY SelectedItemChanged)

public:
    // Must match the name in Q_PROPERTY above, because SelectedItemPropertyName gives it out as
    // the name of the selection property.
    static constexpr Platform::PropertyName SelectedLocationProperty{u"SelectedLocation"};

    using ILocationsDataService
        = AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService;
    using ILocationsExchangeService
        = AppServices::SwissEph::ReferenceData::Interfaces::ILocationsExchangeService;

    // The rows start as copies of the data service's shared list. Without a lookup the process's
    // default one places new and moved rows.
    LocationsEditorViewModel(
        QObject *owner, std::shared_ptr<Platform::IStorageProvider> filePickers,
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<ILocationsDataService> locationsDataService,
        std::shared_ptr<ILocationsExchangeService> locationsExchangeService,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter = nullptr,
        std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup = nullptr,
        QObject *parent = nullptr);

    // Gives the live rows, not a copy, so changing a row through it makes the editor dirty.
    RowList &Locations() const { return Rows(); }
    ObservableLocation *SelectedLocation() const
    {
        // The cast is unchecked. It holds because ToRow and CreateNew both produce
        // ObservableLocation rows, and a null selection stays null.
        return static_cast<ObservableLocation *>(SelectedItem());
    }
    void SetSelectedLocation(ObservableLocation *location) { SetSelectedItem(location); }
    // The same command object as the base class's, so its enabled state is shared under both
    // names.
    Platform::AsyncCommand *ImportLocationsCmd() const { return ImportItemsCmd(); }
    Platform::AsyncCommand *ExportLocationsCmd() const { return ExportItemsCmd(); }

    // "location", "locations", "location", "locations", "Locations", "Locations", "Locations".
    static const ReferenceDataNouns &LocationNouns();
    // Forwards to the static function, so the nouns can also be had without an editor.
    const ReferenceDataNouns &Nouns() const override { return LocationNouns(); }
    Platform::PropertyName SelectedItemPropertyName() const override
    {
        return SelectedLocationProperty;
    }

protected:
    // ToRow copies an existing location into a row, while CreateNew starts an empty one. Both pass
    // on the time zone lookup.
    ObservableLocation *ToRow(const SwissEphemeris::Location &item) override;
    ObservableLocation *CreateNew() override;
    ItemPtr ToDomain(const ObservableLocation &row) const override;
    QCoro::Task<AppServices::SwissEph::ReferenceData::CsvReadResult<ItemPtr>>
    ImportFromCsvAsync(QString path) override;
    QCoro::Task<void> ExportToCsvAsync(QString path, ItemList items) override;
    // Yields the list as the data service returns it, which may differ from the one passed in.
    QCoro::Task<ItemList> PersistAsync(ItemList items) override;

private:
    // This and the exchange service are never null once construction succeeds, so the methods use
    // them without checking.
    std::shared_ptr<ILocationsDataService> m_LocationsDataService;
    std::shared_ptr<ILocationsExchangeService> m_LocationsExchangeService;
    // Shared with the rows this editor creates, so it is const and held by shared pointer.
    std::shared_ptr<const Platform::ITimeZoneLookup> m_TimeZoneLookup;
};

} // namespace Qv::Dialogs::SwissEph::ViewModels
