// "locations": the Locations Editor over a shared locations file in a temporary data folder,
// with a row selected.
#include "GalleryPage.h"

#include <Qv.AppServices.SwissEph/ReferenceData/LocationsDataService.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsExchangeService.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Dialogs.SwissEph/LocationsEditorView.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.MessageDialogs/Services/ShowMessageDialogService.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace Qv::Tools::Gallery {

namespace {

using AppServices::SwissEph::ReferenceData::LocationsDataService;
using AppServices::SwissEph::ReferenceData::LocationsExchangeService;

// The data folder and its service live as long as the program.
struct TemporaryData
{
    QTemporaryDir Root;
    Infrastructure::AppDataService Folders{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"),
                                           Root.path()};
    std::shared_ptr<LocationsDataService> Locations
        = std::make_shared<LocationsDataService>(Folders, Platform::DefaultTimeZoneLookup());
};

QWidget *Create()
{
    static TemporaryData data;
    // The service reads the (absent) file first; the sample list goes in after.
    bool loaded = false;
    Platform::Async::FireAndForget(
        [](LocationsDataService &service, bool &done) -> QCoro::Task<void> {
            co_await service.LoadAsync();
            done = true;
        }(*data.Locations, loaded));
    QElapsedTimer timer;
    timer.start();
    while (!loaded && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    struct Place
    {
        const char *Name;
        const char *Zone;
        double Latitude;
        double Longitude;
        double Height;
    };
    const Place places[] = {
        {"Athens, Greece", "Europe/Athens", 37.98376, 23.72784, 230},
        {"Buenos Aires, Argentina", "America/Argentina/Buenos_Aires", -34.60368, -58.38157, 82},
        {"Kyoto, Japan", "Asia/Tokyo", 35.01164, 135.76803, 164},
        {"New York, NY", "America/New_York", 40.71278, -74.00597, 33},
        {"Reykjavik, Iceland", "Atlantic/Reykjavik", 64.14661, -21.94262, 43},
        {"Wellington, New Zealand", "Pacific/Auckland", -41.28646, 174.77624, 62},
    };
    for (const Place &place : places)
        data.Locations->Items().Add(std::make_shared<SwissEphemeris::Location>(
            QString::fromUtf8(place.Name), QString::fromUtf8(place.Zone), place.Latitude,
            place.Longitude, place.Height));

    auto dialogs = std::make_shared<MessageDialogs::Services::ShowMessageDialogService>();
    auto *view = new Dialogs::SwissEph::LocationsEditorView(
        data.Locations, dialogs,
        std::make_shared<LocationsExchangeService>(Platform::DefaultTimeZoneLookup()),
        DialogServices::OperationFailureReporter::CreateFrom(dialogs));
    view->setWindowFlags(Qt::Widget);
    view->setFixedSize(800, 500);

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return page;
}

void Stage(QWidget *page)
{
    page->window()->activateWindow();
    auto *grid = page->findChild<QTableView *>(QStringLiteral("LocationsDataGrid"));
    grid->setFocus();
    grid->selectRow(2);
}

const GalleryPageRegistration registration({
    QStringLiteral("locations"),
    QStringLiteral("The Locations Editor over a temporary data folder, a row selected."),
    &Create,
    &Stage,
});

} // namespace

} // namespace Qv::Tools::Gallery
