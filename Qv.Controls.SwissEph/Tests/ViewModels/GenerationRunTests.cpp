#include "StudyFixture.h"

#include <Qv.Controls.SwissEph/TestSupport/DialogOwnerScope.h>
#include <Qv.Controls.SwissEph/ViewModels/EventSelection.h>
#include <Qv.Controls.SwissEph/ViewModels/Internal/ProgressRelay.h>
#include <Qv.Platform/Culture.h>
#include <Qv.Platform/Messenger.h>
#include <Qv.PresentationServices/Localization.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using namespace StudyTesting;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::TimeUnit;
using Qv::TestSupport::DialogOwnerScope;
using Qv::TestSupport::ProcessPendingEvents;
using Qv::TestSupport::ScriptedEphemeridesStudy;
using Qv::TestSupport::TaskProbe;
using testing::ElementsAre;

namespace {

// The study's run-visible state and what it told the outside, for one comparison.
struct RunState
{
    bool IsLocked;
    bool IsRunning;
    bool IsRunComplete;
    int PercentComplete;
    int Records;
    QString Status;

    friend bool operator==(const RunState &, const RunState &) = default;
    friend void PrintTo(const RunState &s, std::ostream *os)
    {
        *os << "{locked " << s.IsLocked << ", running " << s.IsRunning << ", complete "
            << s.IsRunComplete << ", " << s.PercentComplete << "%, " << s.Records << " records, "
            << s.Status.toStdString() << "}";
    }
};

// A study with the Sun ticked whose generation events are recorded in order.
struct RunFixture : StudyFixture
{
    RunFixture()
    {
        Tick({Sun});
        Study->SetIsDirty(false);
        const auto record = [this](const char *name) {
            return [this, name] {
                Events << QString::fromLatin1(name);
            };
        };
        QObject::connect(Study.get(), &EphemerisGeneratorStudyViewModel::GenerationStarted,
                         Study.get(), record("started"));
        QObject::connect(Study.get(), &EphemerisGeneratorStudyViewModel::ResultsGenerated,
                         Study.get(), record("results"));
        QObject::connect(Study.get(), &EphemerisGeneratorStudyViewModel::GenerationStopped,
                         Study.get(), record("stopped"));
    }

    TaskProbe<void> Start() { return TaskProbe<void>(Study->GenerateCmd()->ExecuteAsync()); }
    RunState State() const
    {
        return {Study->IsLocked(),
                Study->IsRunning(),
                Study->IsRunComplete(),
                Study->PercentComplete(),
                Study->Records()->Count(),
                Fakes.Activity->Log.isEmpty() ? QString() : Fakes.Activity->Log.back()};
    }

    QStringList Events;
};

} // namespace

TEST(GenerationRun, HandsTheRecordsOverInBatches)
{
    struct Case
    {
        int Records;
        qsizetype BatchSize;
        int Additions;
    };
    const Case cases[]
        = {{0, 100, 0}, {99, 100, 1}, {1999, 100, 20}, {2001, 100, 21}, {100000, 5000, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Records);
        EXPECT_EQ(RecordGeneratorStudyViewModel::BatchSize(c.Records), c.BatchSize);
        RunFixture f;
        f.Model->NextRun.RecordCount = c.Records;
        f.Model->NextRun.ValuesPerRecord = 1;
        int additions = 0;
        QObject::connect(f.Study->Records(), &Qv::Platform::ObservableListBase::Changed,
                         f.Study.get(), [&] { ++additions; });
        f.Start().Wait();
        EXPECT_EQ(additions, c.Additions);
        EXPECT_EQ(f.Study->Records()->Count(), c.Records);
        EXPECT_EQ(f.Study->Records()->Items(), f.Model->Records()) << "shared, not copied";
    }
}

TEST(GenerationRun, EndsInTheStateItsOutcomeCalls)
{
    struct Case
    {
        const char *Name;
        std::function<void(RunFixture &)> Drive;
        RunState Expected;
        QStringList Events;
    };
    const Case cases[] = {
        {"completed",
         [](RunFixture &f) {
             f.Model->NextRun.RecordCount = 12345;
             f.Model->NextRun.ValuesPerRecord = 1;
             f.Start().Wait();
             EXPECT_EQ(f.Study->RecordCount(), "12,345");
         },
         {true, false, true, 0, 12345, "transient: Generation Complete"},
         {"started", "results", "stopped"}},
        {"completed without records",
         [](RunFixture &f) {
             f.Start().Wait();
             EXPECT_EQ(f.Study->RecordCount(), "0");
         },
         {true, false, true, 0, 0, "transient: Generation Complete"},
         {"started", "results", "stopped"}},
        {"cancelled while the model computes",
         [](RunFixture &f) {
             f.Model->NextRun = {10, 5, {40}, nullptr, true};
             auto run = f.Start();
             ProcessPendingEvents();
             EXPECT_EQ(f.Study->PercentComplete(), 40);
             EXPECT_TRUE(f.Study->CancelGenerationCmd()->CanExecute());
             f.Study->CancelGenerationCmd()->Execute();
             run.Wait();
         },
         {false, false, false, 0, 0, "transient: Generation Canceled"},
         {"started", "stopped"}},
        {"cancelled after the model finished, before the hand-over",
         [](RunFixture &f) {
             f.Model->NextRun = {10, 5, {}, nullptr, true};
             auto run = f.Start();
             ProcessPendingEvents();
             f.Model->Release();
             f.Study->CancelGenerationCmd()->Execute();
             run.Wait();
             EXPECT_TRUE(f.Model->Records().empty()) << "the model's records are gone too";
         },
         {false, false, false, 0, 0, "transient: Generation Canceled"},
         {"started", "stopped"}},
        {"failed",
         [](RunFixture &f) {
             f.Model->NextRun.Error
                 = std::make_exception_ptr(Qv::Platform::InvalidDataError(QStringLiteral("boom")));
             f.Start().Wait();
             EXPECT_EQ(f.Fakes.Dialogs->Texts(),
                       QStringList{"Error: The following error occurred while generating the "
                                   "records:\r\nboom"});
         },
         {false, false, false, 0, 0, "transient: Generation Failed"},
         {"started", "stopped"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        RunFixture f;
        c.Drive(f);
        EXPECT_EQ(f.State(), c.Expected);
        EXPECT_EQ(f.Events, c.Events);
        EXPECT_TRUE(f.Study->IsDirty()) << "every end of a run makes the study dirty";
        EXPECT_EQ(f.Fakes.Activity->Log.front(), "transient: Generation Started");
        EXPECT_TRUE(f.Study->GenerateCmd()->CanExecute()) << "the run is over";
    }
}

TEST(GenerationRun, AFailureKeepsTheRunGoingUntilItsDialogIsClosed)
{
    DialogOwnerScope owner;
    RunFixture f;
    f.Fakes.Dialogs->HoldOpen = true;
    f.Model->NextRun.RecordCount = 3;
    f.Model->NextRun.Progress = {50};
    f.Model->NextRun.Error
        = std::make_exception_ptr(Qv::Platform::IOError(QStringLiteral("disk gone")));
    auto run = f.Start();
    ProcessPendingEvents();
    ASSERT_EQ(f.Fakes.Dialogs->OpenCount(), 1);
    EXPECT_EQ(f.Fakes.Dialogs->Shown.front().Owner, &owner.Window);
    EXPECT_TRUE(f.Study->IsRunning());
    EXPECT_FALSE(f.Study->IsLocked());
    EXPECT_EQ(f.Events, QStringList{"started"});
    EXPECT_FALSE(f.Study->GenerateCmd()->CanExecute());

    f.Fakes.Dialogs->CloseAll();
    run.Wait();
    EXPECT_EQ(f.State(), (RunState{false, false, false, 0, 0, "transient: Generation Failed"}));
    EXPECT_EQ(f.Events, (QStringList{"started", "stopped"}));
}

TEST(GenerationRun, ALateProgressReportCannotOverwriteTheEnd)
{
    RunFixture f;
    f.Model->NextRun = {4, 5, {10, 60, 90}, nullptr, false};
    QList<int> seen;
    QObject::connect(f.Study.get(), &EphemerisGeneratorStudyViewModel::PercentCompleteChanged,
                     f.Study.get(), [&] { seen << f.Study->PercentComplete(); });
    f.Start().Wait();
    ProcessPendingEvents();
    EXPECT_EQ(f.Study->PercentComplete(), 0);
    EXPECT_LE(seen.size(), 2) << "reports queued together arrive as the latest one";
    EXPECT_EQ(seen.back(), 0);
}

TEST(GenerationRun, ProgressReachesTheUiAtMostEveryFiftyMillisecondsAndEndsOnTheLatest)
{
    using Qv::Controls::SwissEph::ViewModels::Internal::ProgressRelay;
    using Clock = std::chrono::steady_clock;
    struct Delivery
    {
        int Percent;
        Clock::time_point At;
    };
    std::vector<Delivery> delivered;
    const auto relay = ProgressRelay::Create([&delivered](int percent) {
        delivered.push_back({percent, Clock::now()});
    });
    // A run on every worker: a new percentage every two milliseconds.
    std::thread run([report = relay->Reporter()] {
        for (int percent = 1; percent <= 99; ++percent) {
            report(percent);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const bool ended = QTest::qWaitFor(
        [&] { return !delivered.empty() && delivered.back().Percent == 99; }, 10000);
    run.join();
    relay->Close();
    ASSERT_TRUE(ended);
    for (std::size_t i = 1; i < delivered.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(delivered[i].Percent, delivered[i - 1].Percent);
        // Timers count whole milliseconds.
        EXPECT_GE(delivered[i].At - delivered[i - 1].At,
                  ProgressRelay::MinimumSpacing - std::chrono::milliseconds(1));
    }
}

TEST(GenerationRun, AStudyDeletedDuringItsRunIsLeftAlone)
{
    RunFixture f;
    f.Model->NextRun = {10, 5, {20}, nullptr, true};
    auto run = f.Start();
    ProcessPendingEvents();
    f.Study.reset();
    run.Wait();
    EXPECT_EQ(f.Model->RunCount, 1);
}

TEST(GenerationRun, ParametersAndTheTimeStep)
{
    RunFixture f;
    EXPECT_TRUE(f.Study->IsParametersDefined());
    f.Study->SetInterval(0);
    EXPECT_FALSE(f.Study->IsParametersDefined());
    EXPECT_FALSE(f.Study->GenerateCmd()->CanExecute());
    EXPECT_EQ(f.Model->Interval(), 0);
    f.Study->SetInterval(2);
    EXPECT_TRUE(f.Study->GenerateCmd()->CanExecute());

    const auto units = [](const EphemeridesStudyViewModelBase &study) {
        QStringList names;
        for (const auto *item : study.TimeUnitChoice()->NamedItems())
            names << item->Name();
        return names;
    };
    EXPECT_EQ(units(*f.Study), (QStringList{"Hours", "Days", "Months", "Years"}));
    StudyFixture subHour({true, false});
    EXPECT_EQ(units(*subHour.Study),
              (QStringList{"Seconds", "Minutes", "Hours", "Days", "Months", "Years"}));

    f.Study->TimeUnitChoice()->SetValue(TimeUnit::Months);
    EXPECT_EQ(f.Model->TimeUnit(), TimeUnit::Months);
    f.Study->SetStartTime(Qv::Platform::TimeSpan(std::chrono::hours(6)));
    EXPECT_EQ(f.Model->StartTime(), Qv::Platform::TimeSpan(std::chrono::hours(6)));
}

TEST(GenerationRun, AFixedOriginIsTheOnlyOneOffered)
{
    StudyFixture f({}, CoordinateOrigin::Heliocentric);
    EXPECT_EQ(f.Model->CoordinateOrigin(), CoordinateOrigin::Heliocentric);
    EXPECT_FALSE(f.Study->CoordinateOriginChoice()->OffersChoice());
    f.Study->SetCoordinateOrigin(CoordinateOrigin::Geocentric);
    EXPECT_EQ(f.Study->CoordinateOrigin(), CoordinateOrigin::Heliocentric);
    EXPECT_EQ(f.Model->CoordinateOrigin(), CoordinateOrigin::Heliocentric);
    EXPECT_FALSE(f.Study->IsDirty());
}

TEST(GenerationResults, AStudyReadWithRecordsStartsCompleteAndCountsThemLater)
{
    auto model = std::make_shared<ScriptedEphemeridesStudy>();
    model->SetRecords(ScriptedEphemeridesStudy::MakeRecords(1500, 2));
    StudyFixture f({}, std::nullopt, model);
    EXPECT_TRUE(f.Study->IsLocked());
    EXPECT_TRUE(f.Study->IsRunComplete());
    EXPECT_EQ(f.Study->Records()->Count(), 1500);
    EXPECT_EQ(f.Study->RecordCount(), "");
    ProcessPendingEvents();
    EXPECT_EQ(f.Study->RecordCount(), "1,500");
    EXPECT_FALSE(f.Study->IsDirty());
}

TEST(GenerationResults, TheSelectedRecordIsKeptWhileResultsExistAndAnnounced)
{
    auto model = std::make_shared<ScriptedEphemeridesStudy>();
    model->SetRecords(ScriptedEphemeridesStudy::MakeRecords(3, 1));
    StudyFixture f({}, std::nullopt, model);
    QObject receiver;
    std::vector<EventSelection> selections;
    Qv::Platform::Messenger::Default().Register<EventSelectedMessage>(
        &receiver,
        [&](const EventSelectedMessage &message) { selections.push_back(message.Value); });

    const auto second = f.Study->Records()->At(1);
    f.Study->SetSelectedRecord(second);
    f.TakeChanges();
    f.Study->SetSelectedRecord(nullptr);
    EXPECT_EQ(f.Study->SelectedRecord(), second);
    EXPECT_THAT(f.TakeChanges(), testing::IsEmpty());
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].DateTime, Qv::Platform::DateTime(2024, 1, 2));
    EXPECT_EQ(selections[0].Location, f.Model->Location());
}

TEST(GenerationResults, CopyingARecordsDatePutsItOnTheClipboard)
{
    auto model = std::make_shared<ScriptedEphemeridesStudy>();
    model->SetRecords(ScriptedEphemeridesStudy::MakeRecords(3, 1));
    StudyFixture f({}, std::nullopt, model);
    const QVariant record = QVariant::fromValue(f.Study->Records()->At(2));
    EXPECT_FALSE(f.Study->CopyRecordDateCmd()->CanExecute(QVariant()));
    ASSERT_TRUE(f.Study->CopyRecordDateCmd()->CanExecute(record));

    Qv::TestSupport::RunUntilDone(f.Study->CopyRecordDateCmd()->ExecuteAsync(record));
    Qv::TestSupport::RunUntilDone(f.Study->CopyRecordDateTimeCmd()->ExecuteAsync(record));
    const auto &patterns = Qv::PresentationServices::Localization::ForShortDatePattern(
        Qv::Platform::Culture::Current().ShortDatePattern);
    const QDateTime third(QDate(2024, 1, 3), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(f.Fakes.Clipboard->Texts,
              (QStringList{QLocale().toString(third, patterns.ShortDateFormat),
                           QLocale().toString(third, patterns.ShortDateTimeFormat)}));
    EXPECT_EQ(f.Fakes.Activity->Log.back(), "transient: Copied");

    f.Fakes.Activity->Log.clear();
    f.Fakes.Clipboard->Failure
        = std::make_exception_ptr(Qv::Platform::InvalidOperationError(QStringLiteral("busy")));
    Qv::TestSupport::RunUntilDone(f.Study->CopyRecordDateTimeCmd()->ExecuteAsync(record));
    EXPECT_EQ(f.Fakes.Dialogs->Texts(),
              QStringList{"Error: Failed to copy date and time to clipboard: busy"});
    EXPECT_THAT(f.Fakes.Activity->Log, testing::IsEmpty()) << "\"Copied\" is not shown";
}
