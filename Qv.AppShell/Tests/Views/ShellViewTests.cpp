#include <Qv.AppShell/Views/StudyDataTemplateSelector.h>
#include <Qv.AppShell/Views/ValueConverters/StudyTypeToGeometryConverter.h>
#include <Qv.AppShell/Views/WorkspaceFileRequests.h>
#include <Qv.Controls.SwissEph/ViewModels/StudyViewModel.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Studies/Study.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QCoro/QCoroSignal>

#include <QCoreApplication>
#include <QDir>
#include <QFileOpenEvent>
#include <QLabel>

#include <gmock/gmock.h>

using namespace Qv::TestSupport;
using Qv::AppShell::ProductIdentity;
using Qv::AppShell::Views::WorkspaceFileRequests;

namespace Studies {

class Model final : public Qv::RecordGenerators::Studies::Study
{
public:
    Model()
        : Study(QStringLiteral("S"))
    { }
};

// A study view model of some kind; each kind below has its own class name.
class Sample : public Qv::Controls::SwissEph::ViewModels::StudyViewModel
{
    Q_OBJECT

public:
    Sample()
        : StudyViewModel(std::make_shared<Model>())
    { }
    bool ParametersAreDefined() const override { return true; }
};

class EphemeridesStudyViewModel final : public Sample
{
    Q_OBJECT
};
class AspectEphemeridesStudyViewModel final : public Sample
{
    Q_OBJECT
};
class GraphicEphemeridesStudyViewModel final : public Sample
{
    Q_OBJECT
};
class GraphicAspectEphemeridesStudyViewModel final : public Sample
{
    Q_OBJECT
};

class NotAStudyViewModel final : public QObject
{
    Q_OBJECT
};

} // namespace Studies

namespace {

// The open operation of the main view model: records the files and can be held or fail.
struct Opener
{
    WorkspaceFileRequests::OpenFunction Function()
    {
        return [this](QString path) -> QCoro::Task<void> {
            return Open(path);
        };
    }
    QCoro::Task<void> Open(QString path)
    {
        Started << path;
        if (Hold)
            co_await qCoro(&Release, &QObject::objectNameChanged);
        if (Fail)
            throw Qv::Platform::InvalidDataError(QStringLiteral("Not a workspace."));
        Finished << path;
    }
    QStringList Started;
    QStringList Finished;
    bool Hold = false;
    bool Fail = false;
    QObject Release;
};

ProductIdentity Orvane()
{
    return ProductIdentity(QStringLiteral("Orvane"), QStringLiteral(".orvane"));
}

} // namespace

TEST(WorkspaceFileRequests, TakesTheFirstWorkspaceArgumentAsAnAbsolutePathAndKeepsTheLast)
{
    Opener opener;
    CapturingLogger log;
    WorkspaceFileRequests requests(Orvane(), opener.Function(), log.Logger);
    requests.Listen(
        {QStringLiteral("a.txt"), QStringLiteral("b.ORVANE"), QStringLiteral("c.orvane")});
    EXPECT_EQ(requests.PendingFilePath(),
              QDir::current().absoluteFilePath(QStringLiteral("b.ORVANE")));
    requests.Request({QStringLiteral("sub/../d.orvane")});
    EXPECT_EQ(requests.PendingFilePath(),
              QDir::current().absoluteFilePath(QStringLiteral("d.orvane")));
    EXPECT_TRUE(opener.Started.isEmpty());

    RunUntilDone(requests.StartupPermittedAsync());
    EXPECT_EQ(opener.Finished, QStringList{QDir::current().absoluteFilePath("d.orvane")});
    EXPECT_FALSE(requests.PendingFilePath());
}

TEST(WorkspaceFileRequests, WithoutARequestStartupOpensNothing)
{
    Opener opener;
    WorkspaceFileRequests requests(Orvane(), opener.Function(), {});
    requests.Listen({QStringLiteral("notes.txt")});
    RunUntilDone(requests.StartupPermittedAsync());
    EXPECT_TRUE(opener.Started.isEmpty());
}

TEST(WorkspaceFileRequests, AfterStartupEachRequestOpensAtOnceWithoutWaitingForTheLast)
{
    Opener opener;
    opener.Hold = true;
    WorkspaceFileRequests requests(Orvane(), opener.Function(), {});
    RunUntilDone(requests.StartupPermittedAsync());
    requests.Request({QStringLiteral("/w/one.orvane")});
    requests.Request({QStringLiteral("/w/two.orvane")});
    EXPECT_EQ(opener.Started, (QStringList{"/w/one.orvane", "/w/two.orvane"}));
    opener.Release.setObjectName(QStringLiteral("go"));
    ProcessPendingEvents();
    EXPECT_EQ(opener.Finished.size(), 2);

    // The operating system's file requests arrive the same way.
    QFileOpenEvent event(QStringLiteral("/w/three.orvane"));
    requests.Listen({}, qApp);
    opener.Hold = false;
    QCoreApplication::sendEvent(qApp, &event);
    ProcessPendingEvents();
    EXPECT_EQ(opener.Finished.last(), QStringLiteral("/w/three.orvane"));
}

TEST(WorkspaceFileRequests, RestoresAMinimisedWindowAndLogsAFailedOpen)
{
    for (const bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "minimised" : "maximised");
        Opener opener;
        opener.Fail = true;
        CapturingLogger log;
        QWidget window;
        window.setWindowState(minimised ? Qt::WindowMinimized : Qt::WindowMaximized);
        WorkspaceFileRequests requests(Orvane(), opener.Function(), log.Logger, &window);
        RunUntilDone(requests.OpenAsync(QStringLiteral("/w/bad.orvane")));
        EXPECT_EQ(window.windowState(), minimised ? Qt::WindowNoState : Qt::WindowMaximized);
        const auto entries = log.Sink->Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Level, Qv::Platform::LogLevel::Error);
        EXPECT_EQ(entries[0].Message,
                  QStringLiteral("Opening the workspace file /w/bad.orvane failed"));
        EXPECT_THAT(entries[0].ErrorText.toStdString(), testing::HasSubstr("Not a workspace."));
    }
}

TEST(StudyDataTemplateSelector, BuildsTheFourStudyViewsByConventionAndDeclinesOthers)
{
    Qv::AppShell::Views::StudyDataTemplateSelector selector;
    for (const char *key :
         {"EphemeridesDataTemplate", "AspectEphemeridesDataTemplate",
          "GraphicEphemeridesDataTemplate", "GraphicAspectEphemeridesDataTemplate"})
        selector.Templates().insert(QString::fromLatin1(key), [key](QObject *, QWidget *parent) {
            return new QLabel(QString::fromLatin1(key), parent);
        });
    Studies::EphemeridesStudyViewModel ephemerides;
    Studies::AspectEphemeridesStudyViewModel aspects;
    Studies::GraphicEphemeridesStudyViewModel graphic;
    Studies::GraphicAspectEphemeridesStudyViewModel graphicAspects;
    for (QObject *study :
         std::initializer_list<QObject *>{&ephemerides, &aspects, &graphic, &graphicAspects}) {
        ASSERT_TRUE(selector.Match(study));
        std::unique_ptr<QWidget> view(selector.Build(study));
        ASSERT_TRUE(view);
        EXPECT_EQ(static_cast<QLabel *>(view.get())->text(), selector.TemplateKeyOf(study));
    }
    Studies::NotAStudyViewModel other;
    EXPECT_FALSE(selector.Match(&other));
}

TEST(StudyTypeToGeometryConverter, FindsTheStudyIconByTypeNameAndNamesABadResource)
{
    using Qv::AppShell::Views::ValueConverters::StudyTypeToGeometryConverter;
    Qv::Platform::Widgets::ThemeRegistry registry;
    registry.DefineGeometry(QStringLiteral("EphemeridesStudyGeometry"),
                            QStringLiteral("M0 0L4 0L4 4Z"));
    registry.DefineColor(QStringLiteral("AspectEphemeridesStudyGeometry"), Qt::red, Qt::red);
    Studies::EphemeridesStudyViewModel ephemerides;
    Studies::AspectEphemeridesStudyViewModel aspects;
    Studies::GraphicAspectEphemeridesStudyViewModel graphicAspects;
    Studies::NotAStudyViewModel other;

    const auto icon = StudyTypeToGeometryConverter::Convert(&ephemerides, &registry);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 4, 4));
    EXPECT_EQ(StudyTypeToGeometryConverter::KeyOf(&graphicAspects),
              "GraphicAspectEphemeridesStudyGeometry");
    EXPECT_FALSE(StudyTypeToGeometryConverter::Convert(&other, &registry));

    const auto failure = [&](QObject *study) {
        try {
            StudyTypeToGeometryConverter::Convert(study, &registry);
        } catch (const Qv::Platform::Exception &error) {
            return error.Message();
        }
        return QString();
    };
    EXPECT_EQ(failure(&aspects),
              "Resource with key 'AspectEphemeridesStudyGeometry' is not a StreamGeometry.");
    EXPECT_EQ(failure(&graphicAspects),
              "Resource with key 'GraphicAspectEphemeridesStudyGeometry' not found.");
}

#include "ShellViewTests.moc"
