#include "LocationsEditorViewModel.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

namespace Qv::Dialogs::SwissEph::ViewModels {

// Both location services are required and throw when null, while a null time zone lookup is
// replaced by the default one.
LocationsEditorViewModel::LocationsEditorViewModel(
    QObject *owner, std::shared_ptr<Platform::IStorageProvider> filePickers,
    std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<ILocationsDataService> locationsDataService,
    std::shared_ptr<ILocationsExchangeService> locationsExchangeService,
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
    std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup, QObject *parent)
    : ReferenceDataEditorViewModel(owner, std::move(filePickers), std::move(messageDialogs),
                                   std::move(failureReporter), parent)
    , m_LocationsDataService(std::move(locationsDataService))
    , m_LocationsExchangeService(std::move(locationsExchangeService))
    , m_TimeZoneLookup(timeZoneLookup ? std::move(timeZoneLookup)
                                      : Platform::DefaultTimeZoneLookup())
{
    // Tests the member because the parameter has already been moved from and is null by now.
    if (!m_LocationsDataService)
        throw Platform::ArgumentNullError(QStringLiteral("locationsDataService"));
    if (!m_LocationsExchangeService)
        throw Platform::ArgumentNullError(QStringLiteral("locationsExchangeService"));
    // Comes last because making rows needs the lookup, and because virtual calls reach this
    // class's ToRow only after the base constructor has finished.
    Load(m_LocationsDataService->Items().Items());
}

const ReferenceDataNouns &LocationsEditorViewModel::LocationNouns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const ReferenceDataNouns nouns{QStringLiteral("location"),  QStringLiteral("locations"),
                                          QStringLiteral("location"),  QStringLiteral("locations"),
                                          QStringLiteral("Locations"), QStringLiteral("Locations"),
                                          QStringLiteral("Locations")};
    return nouns;
}

ObservableLocation *LocationsEditorViewModel::ToRow(const SwissEphemeris::Location &item)
{
    // No parent is set here, so the caller must take charge of the row's lifetime.
    return new ObservableLocation(item, m_TimeZoneLookup);
}

ObservableLocation *LocationsEditorViewModel::CreateNew()
{
    return new ObservableLocation(m_TimeZoneLookup);
}

LocationsEditorViewModel::ItemPtr
LocationsEditorViewModel::ToDomain(const ObservableLocation &row) const
{
    // Makes a new location on each call, so editing the row later leaves an item that was already
    // handed out unchanged.
    return std::make_shared<SwissEphemeris::Location>(row.Name(), row.TimeZoneId(), row.Latitude(),
                                                      row.Longitude(), row.Height());
}

QCoro::Task<AppServices::SwissEph::ReferenceData::CsvReadResult<LocationsEditorViewModel::ItemPtr>>
LocationsEditorViewModel::ImportFromCsvAsync(QString path)
{
    // The path is taken by value and moved on, since the caller's own string may be gone while the
    // coroutine is suspended.
    auto reading = m_LocationsExchangeService->ReadCsvAsync(std::move(path));
    co_return co_await std::move(reading);
}

QCoro::Task<void> LocationsEditorViewModel::ExportToCsvAsync(QString path, ItemList items)
{
    auto writing = m_LocationsExchangeService->WriteCsvAsync(std::move(path), std::move(items));
    co_await std::move(writing);
}

QCoro::Task<LocationsEditorViewModel::ItemList>
LocationsEditorViewModel::PersistAsync(ItemList items)
{
    // Returns the list the service gives back, not the one passed in, which has been moved away
    // and must not be used afterwards.
    auto saving = m_LocationsDataService->SaveAsync(std::move(items));
    co_return co_await std::move(saving);
}

} // namespace Qv::Dialogs::SwissEph::ViewModels
