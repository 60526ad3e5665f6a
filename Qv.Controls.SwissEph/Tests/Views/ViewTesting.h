#pragma once

#include "../ViewModels/StudyFixture.h"

#include <Qv.Controls.SwissEph/TestSupport/StudyServicesFakes.h>
#include <Qv.Controls.SwissEph/Views/GeneratorStudyViewBase.h>
#include <Qv.Controls.SwissEph/Views/RecordsDataGrid.h>
#include <Qv.Controls.SwissEph/Views/ViewServices.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/TestFolder.h>

#include <memory>
#include <vector>

namespace ViewTesting {

using Qv::Controls::SwissEph::Views::RecordsDataGrid;
using RecordList = Qv::Platform::ObservableList<Qv::RecordGenerators::Records::RecordPtr>;

// The services a view takes, as test doubles over the study fakes, with a log that is kept.
struct ViewFakes
{
    ViewFakes();

    Qv::Controls::SwissEph::Views::ViewServices Services() const;

    Qv::TestSupport::StudyServicesFakes Study;
    Qv::TestSupport::TestFolder Folder;
    std::shared_ptr<Qv::TestSupport::CapturingLogSink> Log;
    std::shared_ptr<Qv::Infrastructure::IAppDataService> AppData;
};

// A record at the local time, with the values given.
Qv::RecordGenerators::Records::RecordPtr MakeRecord(const Qv::Platform::DateTime &at,
                                                    const QStringList &values);
// count records from `first`, `stepHours` apart, with values "v<record>.<column>".
std::vector<Qv::RecordGenerators::Records::RecordPtr>
MakeRecords(const Qv::Platform::DateTime &first, int count, int stepHours, int valuesPerRecord);

// The DateTime column as the study views declare it.
Qv::Controls::SwissEph::Views::RecordsColumn DateTimeColumn();

// A grid of 1 date column and `values` value columns over the records, 600 x 400.
std::unique_ptr<RecordsDataGrid> MakeGrid(const ViewFakes &fakes, RecordList &records, int values);

// Selects the rows, one after the other, as Ctrl-clicks do.
void SelectRows(RecordsDataGrid &grid, std::initializer_list<int> rows);

// A table study view as the study screens build one: the records grid named "RecordsDataGrid"
// with its date-time column, wired to the view base.
class TestStudyView final : public Qv::Controls::SwissEph::Views::GeneratorStudyViewBase
{
public:
    explicit TestStudyView(const Qv::Controls::SwissEph::Views::ViewServices &services);
    RecordsDataGrid *Grid;
};

// A table study over the scripted model, with Sun and Moon ticked, and its view shown with it;
// the view's grid is initialised (layout applied) once Show() returns.
class StudyHarness
{
public:
    explicit StudyHarness(const ViewFakes &fakes, std::initializer_list<int> bodies = {0, 1});
    ~StudyHarness();

    void Show();
    RecordsDataGrid &Grid() { return *View->Grid; }
    StudyTesting::TableStudy &Study() { return *Fixture.Study; }
    // The grid's columns as "header|tag|visible|available", in display order.
    QStringList Columns();

    StudyTesting::StudyFixture Fixture;
    std::unique_ptr<TestStudyView> View;
};

} // namespace ViewTesting
