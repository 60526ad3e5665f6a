#pragma once

#include <Qv.AppShell.Models/DefaultSettingsModelBase.h>
#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>
#include <Qv.Controls.SwissEph/TestSupport/StudyServicesFakes.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemerisGeneratorStudyViewModel.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <QCoro/QCoroSignal>

#include <QJsonDocument>
#include <QJsonObject>

namespace ShellFakes {

using Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel;
using Qv::Controls::SwissEph::ViewModels::StudyViewModel;

class FakeStudy final : public Qv::RecordGenerators::Studies::EphemeridesStudy
{
public:
    explicit FakeStudy(const QString &name, QUuid id = QUuid::createUuid())
        : EphemeridesStudy(name, nullptr, Qv::SwissEphemeris::ZodiacSystem::Tropical,
                           Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
                           Qv::SwissEphemeris::ReferencePlane::Ecliptic, {}, {})
    {
        SetId(id);
    }
    int Results = 0;
    // Wrapped by a study view model that does not generate.
    bool Plain = false;
};

// A generating study whose run the test starts and stops.
class FakeGeneratorStudy final : public EphemerisGeneratorStudyViewModel
{
    Q_OBJECT

public:
    explicit FakeGeneratorStudy(std::shared_ptr<FakeStudy> model)
        : EphemerisGeneratorStudyViewModel(
            model, Qv::TestSupport::StudyServicesFakes().Bundle()->EphemerisServices())
        , Model(std::move(model))
    {
        InitializeCoordinateOrigins();
        SetIsRunComplete(true);
    }
    explicit FakeGeneratorStudy(const QString &name)
        : FakeGeneratorStudy(std::make_shared<FakeStudy>(name))
    { }

    bool ParametersAreDefined() const override { return true; }
    QString ResultsNoun() const override { return QStringLiteral("Records"); }

    void StartRun()
    {
        SetIsRunning(true);
        NotifyGenerationStarted();
    }
    void StopRun()
    {
        SetIsRunning(false);
        NotifyGenerationStopped();
    }

    std::shared_ptr<FakeStudy> Model;
    // Outlives the study, which its owner deletes soon after disposing it.
    std::shared_ptr<int> Disposed = std::make_shared<int>(0);

protected:
    void OnDispose() override
    {
        ++*Disposed;
        EphemerisGeneratorStudyViewModel::OnDispose();
    }
};

// A study that does not generate: never copied, never given a layout.
class FakePlainStudy final : public StudyViewModel
{
    Q_OBJECT

public:
    explicit FakePlainStudy(const QString &name)
        : StudyViewModel(std::make_shared<FakeStudy>(name))
    { }
    bool ParametersAreDefined() const override { return true; }
};

class FakeSettings final : public Qv::AppShell::Models::DefaultSettingsModelBase
{
public:
    FakeSettings() = default;
    FakeSettings(const FakeSettings &) = default;
    FakeSettings &operator=(const FakeSettings &) = default;
    int Interval = 1;
};

using RecordingActivity = Qv::TestSupport::RecordingActivityService;

// Copies a study by its name and kind, as the workspace serializer's contract would.
inline Qv::AppShell::ViewModels::StudyViewModelContract CopyContract(bool failRead = false)
{
    Qv::AppShell::ViewModels::StudyViewModelContract contract;
    contract.Write = [](const StudyViewModel &study) {
        return QJsonDocument(
                   QJsonObject{
                       {"Name", study.Name()},
                       {"Id", study.Id().toString()},
                       {"Results", std::static_pointer_cast<FakeStudy>(study.Study())->Results}})
            .toJson();
    };
    contract.Read = [failRead](const QByteArray &text) -> std::unique_ptr<StudyViewModel> {
        if (failRead)
            throw Qv::Platform::InvalidDataError(QStringLiteral("The copy could not be read."));
        const QJsonObject object = QJsonDocument::fromJson(text).object();
        auto model = std::make_shared<FakeStudy>(object["Name"].toString(),
                                                 QUuid::fromString(object["Id"].toString()));
        model->Results = object["Results"].toInt();
        auto study = std::make_unique<FakeGeneratorStudy>(model);
        study->SetIsLocked(true);
        return study;
    };
    return contract;
}

class TestWorkspace final : public Qv::AppShell::ViewModels::WorkspaceViewModelBase<FakeSettings>
{
    Q_OBJECT

public:
    TestWorkspace(std::vector<std::unique_ptr<StudyViewModel>> studies,
                  std::shared_ptr<Qv::TestSupport::ScriptedMessageDialogService> dialogs,
                  std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> reporter,
                  std::shared_ptr<RecordingActivity> activity,
                  std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>(),
                  QString name = QStringLiteral("Plan"))
        : WorkspaceViewModelBase(std::make_shared<Qv::AppShell::Models::Workspace>(name),
                                 std::move(settings), std::move(studies), std::move(dialogs),
                                 std::move(reporter), std::move(activity))
    { }

    const Qv::AppShell::ViewModels::StudyViewModelContract &StudyViewModelInfo() const override
    {
        return Contract;
    }
    void ClearStudyResults(StudyViewModel &study) override
    {
        std::static_pointer_cast<FakeStudy>(study.Study())->Results = 0;
        Cleared << study.Name();
    }

    Qv::AppShell::ViewModels::StudyViewModelContract Contract = CopyContract();
    QStringList Cleared;
};

} // namespace ShellFakes
