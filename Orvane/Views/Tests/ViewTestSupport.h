#pragma once

#include <Orvane/Services/Interfaces/IChartHandOffService.h>
#include <Orvane/ViewModels/Tests/StudyKindsFixture.h>
#include <Qv.Controls.Core/PartBuiltView.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Controls.SwissEph/ViewModels/StudyViewModel.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <memory>
#include <vector>

namespace Orvane::Views::Tests {

// Keeps every request handed to it and reports each as delivered.
class RecordingChartHandOff final : public Orvane::Services::Interfaces::IChartHandOffService
{
public:
    QFuture<bool> TryForwardAsync(const Qv::ChartIpc::ChartRequestEnvelope &envelope) override
    {
        Requests.push_back(envelope);
        QPromise<bool> promise;
        promise.start();
        promise.addResult(true);
        promise.finish();
        return promise.future();
    }

    std::vector<Qv::ChartIpc::ChartRequestEnvelope> Requests;
};

// The ambient services of the views (the chart hand-off among them) and the study services.
struct ViewFixture : Orvane::ViewModels::Tests::StudyKindsFixture
{
    std::shared_ptr<RecordingChartHandOff> HandOff = std::make_shared<RecordingChartHandOff>();
    // The per-user folder where the table views look for their default column layouts.
    Qv::TestSupport::TestFolder Folder;

    ViewFixture()
    {
        Ambient.Container.AddInstance<Orvane::Services::Interfaces::IChartHandOffService>(HandOff);
        Ambient.Container.AddInstance<Qv::Infrastructure::IAppDataService>(
            std::make_shared<Qv::Infrastructure::AppDataService>(
                QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), Folder.Root()));
    }
};

// A study host over a list of studies, building the program's study views (whole, unless the
// host is to build them in parts as the main window's does).
struct HostedStudies
{
    Qv::Platform::ObservableList<Qv::Controls::SwissEph::ViewModels::StudyViewModel *> Studies;
    Qv::Controls::Core::StudyViewHost Host;

    explicit HostedStudies(Qv::Controls::Core::ViewBuild build
                           = Qv::Controls::Core::ViewBuild::Whole);
    ~HostedStudies();
    void Select(Qv::Controls::SwissEph::ViewModels::StudyViewModel *study)
    {
        Host.SetSelectedItem(study);
    }
};

// The headers of the view's selection lists as "automation id=header", in a fixed order.
QStringList ListHeaders(const QWidget *view);
// The tab texts of the view's selection tabs (none for a view without tabs).
QStringList TabTexts(const QWidget *view);

} // namespace Orvane::Views::Tests
