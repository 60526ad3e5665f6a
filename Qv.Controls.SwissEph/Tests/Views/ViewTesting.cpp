#include "ViewTesting.h"

#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Infrastructure/AppDataService.h>

#include <Qv.RecordGenerators/Records/RecordColumnIds.h>
#include <spdlog/spdlog.h>

#include <Qv.TestSupport/AsyncTest.h>

#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace ViewTesting {

using namespace Qv::RecordGenerators::Records;
using Qv::Platform::DateTime;

ViewFakes::ViewFakes()
    : Log(std::make_shared<Qv::TestSupport::CapturingLogSink>())
    , AppData(std::make_shared<Qv::Infrastructure::AppDataService>(
          QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), Folder.Root()))
{ }

Qv::Controls::SwissEph::Views::ViewServices ViewFakes::Services() const
{
    Qv::Controls::SwissEph::Views::ViewServices services;
    services.Activity = Study.Activity;
    services.Clipboard = Study.Clipboard;
    services.AppData = AppData;
    services.MessageDialogs = Study.Dialogs;
    auto logger = std::make_shared<spdlog::logger>("views", Log);
    logger->set_level(spdlog::level::debug);
    services.Logger = Qv::Platform::Logger(logger);
    services.FailureReporter
        = Qv::DialogServices::OperationFailureReporter::CreateFrom(Study.Dialogs, services.Logger);
    return services;
}

RecordPtr MakeRecord(const DateTime &at, const QStringList &values)
{
    return std::make_shared<const Record>(
        Qv::SwissEphemeris::DateTimeUTC(2460310.5), at, RecordType::GeocentricEphemeris,
        QStringLiteral("Geocentric Ephemeris"), RecordValues::FromList(values));
}

std::vector<RecordPtr> MakeRecords(const DateTime &first, int count, int stepHours,
                                   int valuesPerRecord)
{
    std::vector<RecordPtr> records;
    for (int i = 0; i < count; ++i) {
        QStringList values;
        for (int c = 0; c < valuesPerRecord; ++c)
            values << QStringLiteral("v%1.%2").arg(i).arg(c);
        records.push_back(MakeRecord(
            first.AddTicks(std::int64_t(i) * stepHours * DateTime::TicksPerHour), values));
    }
    return records;
}

Qv::Controls::SwissEph::Views::RecordsColumn DateTimeColumn()
{
    return {RecordColumnIds::DateTime, QStringLiteral("Date Time"), 150, 180,
            QStringLiteral("regularCell")};
}

std::unique_ptr<RecordsDataGrid> MakeGrid(const ViewFakes &fakes, RecordList &records, int values)
{
    auto grid = std::make_unique<RecordsDataGrid>(nullptr, fakes.Services());
    grid->AddColumn(DateTimeColumn());
    for (int c = 0; c < values; ++c)
        grid->AddColumn({RecordColumnIds::Compose(c), QStringLiteral("Value %1").arg(c), 95, 125,
                         QStringLiteral("cellAlignRight")});
    grid->SetItemsSource(&records);
    grid->resize(600, 400);
    return grid;
}

void SelectRows(RecordsDataGrid &grid, std::initializer_list<int> rows)
{
    for (int row : rows)
        grid.selectionModel()->select(grid.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TestStudyView::TestStudyView(const Qv::Controls::SwissEph::Views::ViewServices &services)
    : GeneratorStudyViewBase(QStringLiteral("EphemeridesDataGridLayout"), nullptr, services)
    , Grid(new RecordsDataGrid(this, services))
{
    Grid->setObjectName(QStringLiteral("RecordsDataGrid"));
    Grid->AddColumn(DateTimeColumn());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid);
    WireRecordsDataGrid(Grid);
    resize(900, 400);
}

StudyHarness::StudyHarness(const ViewFakes &fakes, std::initializer_list<int> bodies)
    : View(std::make_unique<TestStudyView>(fakes.Services()))
{
    Fixture.Tick(bodies);
    View->SetDataContext(Fixture.Study.get());
    Show();
}

StudyHarness::~StudyHarness()
{
    View->Cleanup();
}

void StudyHarness::Show()
{
    View->show();
    Qv::TestSupport::ProcessPendingEvents();
    Qv::TestSupport::ProcessPendingEvents();
}

QStringList StudyHarness::Columns()
{
    QStringList columns;
    for (auto *column : Grid().GridColumns().InDisplayOrder())
        columns << QStringLiteral("%1|%2|%3|%4")
                       .arg(column->Header().value_or(QString()), column->Tag().value_or(QString()),
                            column->IsVisible() ? "shown" : "hidden",
                            column->IsAvailable() ? "available" : "unavailable");
    return columns;
}

} // namespace ViewTesting
