#include "StudyFixture.h"

#include <Qv.Controls.SwissEph/TestSupport/DialogOwnerScope.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace StudyTesting;
using Qv::DialogServices::MessageDialogResponse;
using Qv::RecordGenerators::Export::ExportColumn;
using Qv::TestSupport::ProcessPendingEvents;
using Qv::TestSupport::RunUntilDone;
using Qv::TestSupport::ScriptedEphemeridesStudy;
using Qv::TestSupport::TaskProbe;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int RecordCount = 7;

// A completed study of the Sun, as read from a file with its records.
struct CompleteStudy
{
    // The dialogs of the view models need an owner window, as in the program.
    Qv::TestSupport::DialogOwnerScope OwnerWindow;

    CompleteStudy()
    {
        auto model = std::make_shared<ScriptedEphemeridesStudy>(QStringLiteral("Sun: 2024/1"));
        const Qv::SwissEphemeris::GeoEphemerisBodies bodies;
        model->Bodies().push_back(bodies.GetBody(Sun));
        model->SetRecords(ScriptedEphemeridesStudy::MakeRecords(
            RecordCount, int(model->BuildRecordMetricSpec().size())));
        f = std::make_unique<StudyFixture>(
            Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities{}, std::nullopt, model);
        ProcessPendingEvents();
    }

    QString Path(const char *name) const { return Folder.filePath(QString::fromLatin1(name)); }
    static QVariant Columns()
    {
        return QVariant::fromValue(std::vector<ExportColumn>{
            ExportColumn(QStringLiteral("DateTime"), QStringLiteral("Date Time"), 0),
            ExportColumn(QStringLiteral("RecordMetrics[1]"), QStringLiteral("Sun Sign"), 1)});
    }
    // The lines of a written file.
    static QStringList Lines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll())
            .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    }

    QTemporaryDir Folder;
    std::unique_ptr<StudyFixture> f;
};

} // namespace

TEST(StudyExport, WritesTheResultsByTheGivenColumnsOrByTheStudysMetrics)
{
    CompleteStudy s;
    auto &fakes = s.f->Fakes;
    fakes.StudyDialogs->SavePaths = {s.Path("columns.csv"), s.Path("metrics.csv")};
    ASSERT_TRUE(s.f->Study->ExportToCsvCmd()->CanExecute());

    RunUntilDone(s.f->Study->ExportToCsvCmd()->ExecuteAsync(CompleteStudy::Columns()));
    RunUntilDone(s.f->Study->ExportToCsvCmd()->ExecuteAsync());

    const auto &request = fakes.StudyDialogs->SaveRequests.at(0);
    EXPECT_EQ(request.Title, "Export Records");
    EXPECT_EQ(request.SuggestedFileName, "Sun_ 2024_1");
    EXPECT_EQ(request.DefaultExtension, ".csv");
    EXPECT_EQ(request.FileTypeName, "CSV Files");
    EXPECT_EQ(request.Patterns, QStringList{"*.csv"});
    EXPECT_EQ(request.MimeTypes, QStringList{"text/csv"});
    EXPECT_EQ(request.AppleTypeIdentifiers, QStringList{"public.comma-separated-values-text"});

    ASSERT_EQ(fakes.Exporter->Calls.size(), 2u);
    EXPECT_TRUE(fakes.Exporter->Calls[0].ByColumns);
    EXPECT_FALSE(fakes.Exporter->Calls[1].ByColumns);
    EXPECT_EQ(fakes.Exporter->Calls[1].Metrics, s.f->Model->RecordMetrics());
    EXPECT_EQ(CompleteStudy::Lines(s.Path("columns.csv")).size(), 1 + RecordCount);
    EXPECT_EQ(CompleteStudy::Lines(s.Path("metrics.csv")).size(), 1 + RecordCount);
    EXPECT_THAT(fakes.Activity->Log,
                ElementsAre("underway: Exporting Records", "idle: Export Complete",
                            "underway: Exporting Records", "idle: Export Complete"));
}

TEST(StudyExport, ACancelledDialogEndsSilentlyAndAFailureIsReported)
{
    CompleteStudy s;
    auto &fakes = s.f->Fakes;
    fakes.StudyDialogs->SavePaths = {std::nullopt, QString()};
    RunUntilDone(s.f->Study->ExportToCsvCmd()->ExecuteAsync(CompleteStudy::Columns()));
    RunUntilDone(s.f->Study->ExportToCsvCmd()->ExecuteAsync(CompleteStudy::Columns()));
    EXPECT_THAT(fakes.Activity->Log, IsEmpty());
    EXPECT_TRUE(fakes.Exporter->Calls.empty());

    fakes.StudyDialogs->SavePaths = {s.Path("a.csv")};
    fakes.Exporter->Failure
        = std::make_exception_ptr(Qv::Platform::IOError(QStringLiteral("The disk is full.")));
    RunUntilDone(s.f->Study->ExportToCsvCmd()->ExecuteAsync(CompleteStudy::Columns()));
    EXPECT_THAT(fakes.Activity->Log,
                ElementsAre("underway: Exporting Records", "idle: Export Failed"));
    EXPECT_EQ(fakes.Dialogs->Texts(),
              QStringList{"Error: The following error occurred while exporting the records:\r\n"
                          "The disk is full."});
    EXPECT_EQ(s.f->Study->Records()->Count(), RecordCount) << "the results stay";
    EXPECT_TRUE(s.f->Study->ExportToCsvCmd()->CanExecute()) << "and can be exported again";
}

// The results are cleared while the file is still being written: the export keeps writing from
// the records it started with.
TEST(StudyExport, WritesEveryRowWhenTheResultsAreClearedMeanwhile)
{
    struct Case
    {
        const char *Name;
        std::function<void(CompleteStudy &)> Clear;
    };
    const Case cases[] = {
        {"unlocked with Yes",
         [](CompleteStudy &s) {
             s.f->Fakes.Dialogs->Answers.push_back(MessageDialogResponse::Yes);
             RunUntilDone(s.f->Study->UnlockStudyCmd()->ExecuteAsync());
             EXPECT_EQ(s.f->Study->Records()->Count(), 0);
         }},
        {"the study deleted",
         [](CompleteStudy &s) {
             s.f->Study->ClearResults();
             s.f->Study->Dispose();
             s.f->Study.reset();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QVariant &columns : {CompleteStudy::Columns(), QVariant()}) {
            CompleteStudy s;
            auto exporter = s.f->Fakes.Exporter;
            exporter->Hold = true;
            s.f->Fakes.StudyDialogs->SavePaths = {s.Path("held.csv")};
            TaskProbe<void> exporting(s.f->Study->ExportToCsvCmd()->ExecuteAsync(columns));
            ProcessPendingEvents();
            ASSERT_EQ(exporter->PendingCount(), 1);

            c.Clear(s);
            exporter->Release();
            exporting.Wait();
            EXPECT_EQ(CompleteStudy::Lines(s.Path("held.csv")).size(), 1 + RecordCount);
            EXPECT_EQ(s.f->Fakes.Activity->Log.back(), "idle: Export Complete");
        }
    }
}

TEST(StudyExport, SuggestsABareFileNameMadeOfTheStudysName)
{
    struct Case
    {
        const char *Name;
        const char *Suggested;
    };
    const Case cases[] = {
        {"Mars 2024", "Mars 2024"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"C:\\Users\\me\\x", "C__Users_me_x"},
        {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
        {"tab\there", "tab_here"},
        {"ends with dots... ", "ends with dots"},
        {"..", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EphemerisGeneratorStudyViewModel::SuggestedFileName(QString::fromUtf8(c.Name)),
                  QString::fromUtf8(c.Suggested))
            << c.Name;
}

TEST(StudyUnlock, AsksFirstAndOnYesDiscardsTheResults)
{
    CompleteStudy s;
    auto &study = *s.f->Study;
    auto &fakes = s.f->Fakes;
    ASSERT_TRUE(study.UnlockStudyCmd()->CanExecute());

    fakes.Dialogs->Answers.push_back(MessageDialogResponse::No);
    RunUntilDone(study.UnlockStudyCmd()->ExecuteAsync());
    EXPECT_EQ(fakes.Dialogs->Texts(),
              QStringList{"Confirmation Request: Unlock the study? The records for the study "
                          "will be deleted when the study is unlocked."});
    EXPECT_TRUE(study.IsLocked());
    EXPECT_TRUE(study.IsRunComplete());
    EXPECT_FALSE(study.IsDirty());
    EXPECT_EQ(study.Records()->Count(), RecordCount);

    fakes.Dialogs->Answers.push_back(MessageDialogResponse::Yes);
    RunUntilDone(study.UnlockStudyCmd()->ExecuteAsync());
    EXPECT_FALSE(study.IsLocked());
    EXPECT_FALSE(study.IsRunComplete());
    EXPECT_TRUE(study.IsDirty());
    EXPECT_EQ(study.Records()->Count(), 0);
    EXPECT_TRUE(s.f->Model->Records().empty());
    EXPECT_EQ(study.RecordCount(), "");
    EXPECT_EQ(fakes.Activity->Log.back(), "idle: Study Unlocked");
    EXPECT_FALSE(study.UnlockStudyCmd()->CanExecute());
}

TEST(StudyUnlock, IsUnavailableWhileARunIsUnderWay)
{
    CompleteStudy s;
    s.f->Study->SetIsRunning(true);
    EXPECT_TRUE(s.f->Study->IsLocked());
    EXPECT_FALSE(s.f->Study->UnlockStudyCmd()->CanExecute());
    s.f->Study->SetIsRunning(false);
    EXPECT_TRUE(s.f->Study->UnlockStudyCmd()->CanExecute());
}
