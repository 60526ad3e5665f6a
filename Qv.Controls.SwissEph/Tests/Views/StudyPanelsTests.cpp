#include "ViewTesting.h"

#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.Controls.Core/PresetsFlyoutMenu.h>
#include <Qv.Controls.Core/ProgressIndicator.h>
#include <Qv.Controls.SwissEph/Views/BasicEphemerisSettingsPanel.h>
#include <Qv.Controls.SwissEph/Views/EphemerisDateRangePanel.h>
#include <Qv.Controls.SwissEph/Views/IRecordsExportHost.h>
#include <Qv.Controls.SwissEph/Views/RecordStatsView.h>
#include <Qv.Controls.SwissEph/Views/StudyExecutionButtonBar.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/Widgets/WindowPixels.h>

#include <QDeadlineTimer>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>

using namespace ViewTesting;
using namespace Qv::Controls::SwissEph::Views;
using Qv::Platform::Widgets::DataContext;
using Qv::TestSupport::ProcessPendingEvents;

namespace {

// A screen whose data context is the study; it exports when asked.
class Screen final : public QWidget, public IRecordsExportHost
{
public:
    void ExportVisibleRecords() override { ++Exports; }
    int Exports = 0;
};

template<typename Panel>
struct PanelHarness
{
    explicit PanelHarness(std::optional<Qv::SwissEphemeris::CoordinateOrigin> fixedOrigin = {})
        : Fixture({}, fixedOrigin)
        , View(new Panel(&Host))
    {
        DataContext::Set(&Host, Fixture.Study.get());
        Host.resize(400, 300);
        Host.show();
        ProcessPendingEvents();
    }
    StudyTesting::StudyFixture Fixture;
    Screen Host;
    Panel *View;
};

} // namespace

TEST(RecordStatsView, CaptionAndCountFadeInOnceARunCompletes)
{
    Qv::Platform::Widgets::Animations::SetInstant(true);
    RecordStatsView stats;
    EXPECT_EQ(stats.CountLabel(), "Record Count:");
    stats.SetCountLabel(QStringLiteral("Point Count:"));
    stats.SetRecordCount(QStringLiteral("12,345"));
    EXPECT_EQ(stats.CountLabel(), "Point Count:");
    EXPECT_EQ(stats.RecordCountTextBlock()->text(), "12,345");
    stats.resize(300, 30);
    stats.show();
    // Invisible, still in its place.
    EXPECT_EQ(stats.CountOpacity(), 0.0);
    EXPECT_TRUE(stats.RecordCountTextBlock()->isVisible());
    stats.SetIsRunComplete(true);
    EXPECT_EQ(stats.CountOpacity(), 1.0);
    stats.SetIsRunComplete(false);
    EXPECT_EQ(stats.CountOpacity(), 0.0);
    Qv::Platform::Widgets::Animations::SetInstant(false);
}

TEST(RecordStatsView, TheCountIsShownInItsPlaceAfterAFadeAroundItEnds)
{
    // The window's content fades in while the count does, as a window's entrance does: until
    // that fade ends, the count is painted into the content's own pixmap, not into the window.
    QWidget window;
    window.resize(320, 100);
    auto *content = new QWidget(&window);
    content->setGeometry(20, 30, 280, 50);
    auto *entrance = new QGraphicsOpacityEffect(content);
    entrance->setOpacity(0.5);
    content->setGraphicsEffect(entrance);
    auto *stats = new RecordStatsView(content);
    stats->setGeometry(0, 10, 280, 30);
    stats->SetRecordCount(QStringLiteral("12,345"));
    // Light text on the strip, which is dark without the program's theme.
    stats->setStyleSheet(QString());
    QPalette light = stats->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    for (QLabel *label : stats->findChildren<QLabel *>())
        label->setPalette(light);
    window.show();
    ProcessPendingEvents();

    stats->SetIsRunComplete(true);
    QDeadlineTimer deadline(5000);
    while (stats->CountOpacity() < 1.0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    ASSERT_EQ(stats->CountOpacity(), 1.0);
    content->setGraphicsEffect(nullptr);
    ProcessPendingEvents();

    EXPECT_TRUE(Qv::TestSupport::SamePixels(Qv::TestSupport::ShownPixels(&window),
                                            Qv::TestSupport::FreshPixels(&window)));
}

TEST(StudyExecutionButtonBar, ShowsAndEnablesItsControlsByRunStateAndRecordTools)
{
    PanelHarness<StudyExecutionButtonBar> h;
    auto &study = *h.Fixture.Study;
    StudyExecutionButtonBar &bar = *h.View;
    const auto state = [&] {
        QStringList shown;
        for (QWidget *w :
             {static_cast<QWidget *>(bar.RunButton()), static_cast<QWidget *>(bar.CancelButton()),
              static_cast<QWidget *>(bar.GenerationProgressIndicator()),
              static_cast<QWidget *>(bar.FindDatePicker()),
              static_cast<QWidget *>(bar.FindButton()), static_cast<QWidget *>(bar.ExportButton()),
              static_cast<QWidget *>(bar.UnlockButton())})
            if (!w->isHidden())
                shown << w->objectName().remove("Button").remove("Generation").remove("Indicator")
                             + (w->isEnabled() ? "" : "(off)");
        return shown.join(' ');
    };
    const struct
    {
        bool Locked, Running, Complete, Tools;
        const char *Expected;
    } cases[] = {
        {false, false, false, true, "Run(off) Export(off) Unlock(off)"},
        {true, true, false, true, "Run(off) Cancel Progress Export(off) Unlock(off)"},
        {true, false, true, true, "FindDatePicker Find Export Unlock"},
        {true, false, true, false, "Unlock"},
        {false, false, false, false, "Run(off) Unlock(off)"},
    };
    for (const auto &c : cases) {
        study.SetIsLocked(c.Locked);
        study.SetIsRunning(c.Running);
        study.SetIsRunComplete(c.Complete);
        bar.SetAreRecordToolsVisible(c.Tools);
        EXPECT_EQ(state(), c.Expected) << c.Locked << c.Running << c.Complete << c.Tools;
    }
}

TEST(StudyExecutionButtonBar, FindWorksOnTheBoundGridAndExportOnTheNearestHost)
{
    PanelHarness<StudyExecutionButtonBar> h;
    StudyExecutionButtonBar &bar = *h.View;
    h.Fixture.Study->SetIsRunComplete(true);
    // No grid: Find does nothing.
    bar.FindButton()->click();

    ViewFakes fakes;
    RecordList records(MakeRecords(Qv::Platform::DateTime(2024, 3, 4), 8, 6, 1));
    auto grid = MakeGrid(fakes, records, 1);
    bar.SetRecordsGrid(grid.get());
    // The date box shows the grid's search date and writes the committed one back.
    bar.FindDatePicker()->SetDateTime(Qv::Platform::DateTime(2024, 3, 5));
    EXPECT_EQ(grid->SearchDateTime(), Qv::Platform::DateTime(2024, 3, 5));
    grid->SetSearchDateTime(Qv::Platform::DateTime(2024, 3, 4));
    EXPECT_EQ(bar.FindDatePicker()->DateTime(), Qv::Platform::DateTime(2024, 3, 4));
    ASSERT_TRUE(bar.FindButton()->isEnabled());
    bar.FindButton()->click();
    ASSERT_NE(grid->SelectedItem(), nullptr);
    EXPECT_EQ(
        grid->SelectedItem()->DateTime(),
        Qv::Platform::DateTime(2024, 3, 4).AddTicks(12 * Qv::Platform::DateTime::TicksPerHour));

    bar.ExportButton()->click();
    EXPECT_EQ(h.Host.Exports, 1);
    // Outside any host nothing happens.
    StudyExecutionButtonBar alone;
    alone.ExportButton()->setEnabled(true);
    alone.ExportButton()->click();
}

TEST(BasicEphemerisSettingsPanel, ASingleOriginStudyShowsThreeRowsAndLockingLocksEveryChoice)
{
    PanelHarness<BasicEphemerisSettingsPanel> single(
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric);
    EXPECT_TRUE(single.View->CoordinateOriginDropdown()->isHidden());
    EXPECT_TRUE(single.View->CoordinateOriginLabel()->isHidden());

    PanelHarness<BasicEphemerisSettingsPanel> h;
    BasicEphemerisSettingsPanel &panel = *h.View;
    EXPECT_FALSE(panel.CoordinateOriginDropdown()->isHidden());
    EXPECT_EQ(panel.ZodiacDropdown()->Text(), h.Fixture.Study->ZodiacSystemChoice()->Name());
    EXPECT_EQ(panel.ZodiacDropdown()->ItemsModel()->rowCount(),
              h.Fixture.Study->ZodiacSystemChoice()->NamedItems().size());

    h.Fixture.Study->SetIsLocked(true);
    for (auto *dropdown : {panel.LocationDropdown(), panel.ZodiacDropdown(),
                           panel.CoordinateOriginDropdown(), panel.ReferencePlaneDropdown()})
        EXPECT_TRUE(dropdown->IsLocked()) << dropdown->objectName().toStdString();
    EXPECT_TRUE(panel.EphemerisPresetsFlyoutMenu()->IsLocked());
    h.Fixture.Study->SetIsLocked(false);
    EXPECT_FALSE(panel.ZodiacDropdown()->IsLocked());
    EXPECT_FALSE(panel.EphemerisPresetsFlyoutMenu()->IsLocked());
}

TEST(BasicEphemerisSettingsPanel, AChoiceWritesTheFacetAndTheBoxShowsItsName)
{
    PanelHarness<BasicEphemerisSettingsPanel> h;
    auto *facet = h.Fixture.Study->ZodiacSystemChoice();
    Qv::Controls::Core::Dropdown *zodiac = h.View->ZodiacDropdown();
    const auto items = facet->NamedItems();
    ASSERT_GE(items.size(), 2);
    const auto *other = items[0] == facet->SelectedNamedItem() ? items[1] : items[0];
    zodiac->SetSelectedItem(QVariant::fromValue(other));
    EXPECT_EQ(facet->SelectedNamedItem(), other);
    EXPECT_EQ(zodiac->Text(), other->Name());
    // The study's own change shows too.
    facet->SetSelectedNamedItem(items[0] == other ? items[1] : items[0]);
    EXPECT_EQ(zodiac->Text(), facet->Name());
}

TEST(EphemerisDateRangePanel, EditsTheStudysSpanAndStepAndLocksWithIt)
{
    PanelHarness<EphemerisDateRangePanel> h;
    EphemerisDateRangePanel &panel = *h.View;
    auto &study = *h.Fixture.Study;
    EXPECT_EQ(panel.StartDatePicker()->DateTime(), study.StartDateTime());
    EXPECT_EQ(panel.IntervalNumericTextBox()->property("automationId").toString(),
              "IntervalTextBox");

    panel.IntervalNumericTextBox()->SetNumber(7);
    EXPECT_EQ(study.Interval(), 7);
    study.SetInterval(3);
    EXPECT_EQ(panel.IntervalNumericTextBox()->Number(), 3);
    // An emptied box takes the study's value back.
    panel.IntervalNumericTextBox()->SetNumber(std::nullopt);
    EXPECT_EQ(study.Interval(), 3);

    panel.EndDatePicker()->SetDateTime(Qv::Platform::DateTime(2024, 2, 1));
    EXPECT_EQ(study.EndDateTime(), Qv::Platform::DateTime(2024, 2, 1));

    study.SetIsLocked(true);
    EXPECT_TRUE(panel.StartDatePicker()->IsLocked());
    EXPECT_TRUE(panel.EndDatePicker()->IsLocked());
    EXPECT_TRUE(panel.TimeUnitDropdown()->IsLocked());
    EXPECT_FALSE(panel.StartTimePicker()->isEnabled());
    EXPECT_FALSE(panel.IntervalNumericTextBox()->isEnabled());
    study.SetIsLocked(false);
    EXPECT_TRUE(panel.IntervalNumericTextBox()->isEnabled());
    EXPECT_FALSE(panel.StartDatePicker()->IsLocked());
}
