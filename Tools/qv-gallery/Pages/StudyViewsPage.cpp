// The study views over a real ephemeris study of the program: "study-views" composes the
// settings and date panels, the bodies and metrics lists, the records grid, the record stats and
// the execution bar, runs the study and shows its records; "records-grid" opens the column
// chooser over them; "bodies-list", "metrics-list" and "study-panels" show the parts alone.
#include "GalleryEphemeris.h"
#include "GalleryPage.h"
#include "GalleryProgram.h"

#include <Orvane/App/App.h>
#include <Orvane/ViewModels/EphemeridesStudyViewModel.h>
#include <Qv.Controls.Core/GroupChevron.h>
#include <Qv.Controls.SwissEph/Views/BasicEphemerisSettingsPanel.h>
#include <Qv.Controls.SwissEph/Views/EphemerisDateRangePanel.h>
#include <Qv.Controls.SwissEph/Views/GeneratorStudyViewBase.h>
#include <Qv.Controls.SwissEph/Views/GroupedSelectableBodiesListBox.h>
#include <Qv.Controls.SwissEph/Views/RecordStatsView.h>
#include <Qv.Controls.SwissEph/Views/SelectableMetricsListBox.h>
#include <Qv.Controls.SwissEph/Views/StudyExecutionButtonBar.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/Binding.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/Location.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace Qv::Tools::Gallery {

namespace {

using namespace Qv::Controls::SwissEph::Views;
using Qv::Controls::SwissEph::ViewModels::RecordGeneratorStudyViewModel;
using Qv::Platform::Widgets::Bind;
using Qv::Platform::Widgets::ChangeWatch;
using Qv::Platform::Widgets::PathFrom;

struct Program
{
    Program()
    {
        // The program warms its ephemeris workers at start-up; the gallery does it here.
        StartEphemeris();
    }

    QTemporaryDir Root;
    std::unique_ptr<Orvane::App::App> Application
        = std::make_unique<Orvane::App::App>(Orvane::App::App::BuildServices({Root.path()}));
};

Orvane::ViewModels::EphemeridesStudyViewModel *MakeStudy()
{
    UntilTheApplicationEnds<Program>();
    auto model = std::make_shared<RecordGenerators::Studies::EphemeridesStudy>(
        QStringLiteral("Spring 2024"), nullptr, SwissEphemeris::ZodiacSystem::Tropical,
        SwissEphemeris::CoordinateOrigin::Geocentric, SwissEphemeris::ReferencePlane::Ecliptic,
        Platform::DateTime(2024, 3, 1), Platform::DateTime(2024, 6, 30));
    auto *study = new Orvane::ViewModels::EphemeridesStudyViewModel(model);
    study->SetLocation(std::make_shared<SwissEphemeris::Location>(
        QStringLiteral("Greenwich"), QStringLiteral("Europe/London"), 51.4779, -0.0015, 46));
    // Sun, Moon, Mercury and Venus; longitude and sign position.
    for (const auto &item : *study->Bodies()->Items())
        if (item->Body().Nbr() <= 3)
            item->SetIsSelected(true);
    for (const auto &metric : *study->Metrics()->Items())
        if (metric->Name() == QStringLiteral("Longitude"))
            metric->SetIsSelected(true);
    return study;
}

// A table study view as the study screens build one.
class StudyView final : public GeneratorStudyViewBase
{
public:
    explicit StudyView(bool withLists)
        : GeneratorStudyViewBase(QStringLiteral("EphemeridesDataGridLayout"))
        , Grid(new RecordsDataGrid)
        , Bar(new StudyExecutionButtonBar)
        , Stats(new RecordStatsView)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(12);
        auto *settings = new QVBoxLayout;
        settings->addWidget(new BasicEphemerisSettingsPanel);
        settings->addWidget(new EphemerisDateRangePanel);
        if (withLists) {
            auto *lists = new QHBoxLayout;
            Bodies = new GroupedSelectableBodiesListBox;
            Bodies->SetHeader(QStringLiteral("Bodies"));
            Metrics = new SelectableMetricsListBox;
            Metrics->SetHeader(QStringLiteral("Metrics"));
            lists->addWidget(Bodies);
            lists->addWidget(Metrics);
            settings->addLayout(lists, 1);
        } else {
            settings->addStretch(1);
        }
        auto *settingsHolder = new QWidget;
        settingsHolder->setLayout(settings);
        settingsHolder->setFixedWidth(360);
        layout->addWidget(settingsHolder);
        auto *results = new QVBoxLayout;
        results->setSpacing(0);
        Grid->setObjectName(QStringLiteral("RecordsDataGrid"));
        // The program's width limits for the date-time column, from the application resources.
        const auto &resources = Platform::Widgets::ThemeRegistry::Current();
        Grid->AddColumn(
            {RecordGenerators::Records::RecordColumnIds::DateTime, QStringLiteral("Date Time"),
             int(resources.Number(QStringLiteral("DateTimeColumnMinWidth")).value_or(0)),
             int(resources.Number(QStringLiteral("DateTimeColumnMaxWidth")).value_or(16777215)),
             QStringLiteral("regularCell")});
        results->addWidget(Grid, 1);
        results->addWidget(Stats);
        results->addSpacing(10);
        results->addWidget(Bar);
        layout->addLayout(results, 1);
        WireRecordsDataGrid(Grid);
        Bar->SetRecordsGrid(Grid);
    }

    void Show(RecordGeneratorStudyViewModel *study)
    {
        SetDataContext(study);
        Grid->SetItemsSource(study->Records());
        if (auto *ephemerides
            = dynamic_cast<Orvane::ViewModels::EphemeridesStudyViewModel *>(study)) {
            if (Bodies) {
                Bodies->SetItemsSource(ephemerides->Bodies()->Items());
                Bodies->SetSelectCmd(ephemerides->Bodies()->SelectCmd());
                Bodies->SetDeselectCmd(ephemerides->Bodies()->DeselectCmd());
                Bodies->SetClearAllCmd(ephemerides->Bodies()->ClearAllCmd());
            }
            if (Metrics)
                Metrics->SetItemsSource(ephemerides->Metrics()->Items());
        }
        Bind(Stats,
             PathFrom<RecordGeneratorStudyViewModel>().Then(
                 &RecordGeneratorStudyViewModel::IsRunComplete,
                 ChangeWatch::Signal(&RecordGeneratorStudyViewModel::IsRunCompleteChanged)),
             [this](bool complete) { Stats->SetIsRunComplete(complete); });
        Bind(Stats,
             PathFrom<RecordGeneratorStudyViewModel>().Then(
                 &RecordGeneratorStudyViewModel::RecordCount,
                 ChangeWatch::Signal(&RecordGeneratorStudyViewModel::RecordCountChanged)),
             [this](const QString &count) { Stats->SetRecordCount(count); });
    }

    RecordsDataGrid *Grid;
    StudyExecutionButtonBar *Bar;
    RecordStatsView *Stats;
    GroupedSelectableBodiesListBox *Bodies = nullptr;
    SelectableMetricsListBox *Metrics = nullptr;
};

// Runs the study and waits for its records (a few seconds at most).
void Run(RecordGeneratorStudyViewModel *study)
{
    study->GenerateCmd()->Execute();
    QElapsedTimer timer;
    timer.start();
    while (!study->IsRunComplete() && timer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QWidget *CreateStudyView(bool withLists, bool run)
{
    auto *study = MakeStudy();
    auto *view = new StudyView(withLists);
    study->setParent(view);
    view->Show(study);
    view->setMinimumSize(1280, 800);
    if (run)
        Run(study);
    return view;
}

void OpenColumnChooser(QWidget *page)
{
    auto *view = static_cast<StudyView *>(page);
    view->Grid->selectRow(3);
    view->Grid->PopulateColumnMenu();
    QMenu *menu = view->Grid->ColumnSelectionContextMenu();
    menu->popup(view->Grid->horizontalHeader()->mapToGlobal(QPoint(200, 20)));
    // A ticked column under the pointer: the hover shade with its tick.
    if (QAction *ticked = menu->actions().value(1))
        menu->setActiveAction(ticked);
}

QWidget *CreateList(bool bodies)
{
    auto *study = MakeStudy();
    auto *page = new QWidget;
    study->setParent(page);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    if (bodies) {
        auto *list = new GroupedSelectableBodiesListBox;
        list->SetHeader(QStringLiteral("Bodies"));
        list->SetItemsSource(study->Bodies()->Items());
        list->setFixedSize(220, 520);
        layout->addWidget(list);
        auto *locked = new GroupedSelectableBodiesListBox;
        locked->SetHeader(QStringLiteral("Bodies (locked)"));
        locked->SetItemsSource(study->Bodies()->Items());
        locked->SetIsLocked(true);
        locked->setFixedSize(220, 520);
        layout->addWidget(locked);
        list->List()->selectionModel()->select(list->List()->model()->index(2, 0),
                                               QItemSelectionModel::Select);
        auto *opening = new GroupedSelectableBodiesListBox;
        opening->setObjectName(QStringLiteral("OpeningBodiesList"));
        opening->SetHeader(QStringLiteral("Bodies (opening)"));
        opening->SetItemsSource(study->Bodies()->Items());
        opening->setFixedSize(220, 520);
        layout->addWidget(opening);
    } else {
        auto *list = new SelectableMetricsListBox;
        list->SetHeader(QStringLiteral("Metrics"));
        list->SetItemsSource(study->Metrics()->Items());
        list->setFixedWidth(200);
        layout->addWidget(list);
        auto *equatorial = MakeStudy();
        equatorial->setParent(page);
        equatorial->SetReferencePlane(SwissEphemeris::ReferencePlane::Equatorial);
        auto *gated = new SelectableMetricsListBox;
        gated->SetHeader(QStringLiteral("Metrics (equatorial)"));
        gated->SetItemsSource(equatorial->Metrics()->Items());
        gated->setFixedWidth(200);
        layout->addWidget(gated);
    }
    layout->addStretch(1);
    page->setMinimumSize(bodies ? 720 : 520, 560);
    return page;
}

// The third bodies list caught while it opens its barycentres: the chevron halfway through its
// turn (45 degrees), the revealed row a sixth of the way into its entrance (the cubic ease-out
// has it at about 40 %: 11 px high, faint).
void StageOpeningList(QWidget *page)
{
    auto *list
        = page->findChild<GroupedSelectableBodiesListBox *>(QStringLiteral("OpeningBodiesList"));
    Controls::SwissEph::ViewModels::SelectableBodyGroup *group = nullptr;
    for (QObject *row : list->Rows()->Rows())
        if (auto *header = qobject_cast<Controls::SwissEph::ViewModels::SelectableBodyGroup *>(row);
            header && header->Name() == QStringLiteral("Barycenters"))
            group = header;
    if (!group || group->IsExpanded())
        return;
    const bool instant = Platform::Widgets::Animations::IsInstant();
    Platform::Widgets::Animations::SetInstant(false);
    group->SetIsExpanded(true);
    const int half = Controls::Core::GroupChevron::TurnMs / 2;
    if (QVariantAnimation *turn = list->ChevronTurn(group)) {
        turn->pause();
        turn->setCurrentTime(half);
    }
    if (QVariantAnimation *entrance
        = list->RowEntrance(list->Rows()->RowAt(list->Rows()->RowOf(group) + 1))) {
        entrance->pause();
        entrance->setCurrentTime(half / 3);
    }
    Platform::Widgets::Animations::SetInstant(instant);
}

QWidget *CreatePanels()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 6, 16, 16);
    layout->setSpacing(24);
    for (bool locked : {false, true}) {
        auto *study = MakeStudy();
        study->setParent(page);
        study->SetIsLocked(locked);
        auto *column = new QWidget;
        auto *panels = new QVBoxLayout(column);
        panels->setContentsMargins(0, 0, 0, 0);
        panels->addWidget(new BasicEphemerisSettingsPanel);
        panels->addWidget(new EphemerisDateRangePanel);
        auto *stats = new RecordStatsView;
        stats->SetRecordCount(QStringLiteral("122"));
        stats->SetIsRunComplete(locked);
        panels->addSpacing(10);
        panels->addWidget(stats);
        auto *bar = new StudyExecutionButtonBar;
        panels->addSpacing(10);
        panels->addWidget(bar);
        panels->addStretch(1);
        Qv::Platform::Widgets::DataContext::Set(column, study);
        column->setFixedWidth(420);
        layout->addWidget(column);
    }
    page->setMinimumSize(900, 480);
    return page;
}

const GalleryPageRegistration studyViews(
    {QStringLiteral("study-views"),
     QStringLiteral("A table study run over real data: panels, lists, grid, stats and bar."),
     [] { return CreateStudyView(true, true); },
     {}});
const GalleryPageRegistration
    recordsGrid({QStringLiteral("records-grid"),
                 QStringLiteral("The records grid of a run study with its column chooser open."),
                 [] { return CreateStudyView(false, true); }, &OpenColumnChooser});
const GalleryPageRegistration
    bodiesList({QStringLiteral("bodies-list"),
                QStringLiteral("The grouped bodies list, locked, and halfway through opening a "
                               "group."),
                [] { return CreateList(true); }, &StageOpeningList});
const GalleryPageRegistration
    metricsList({QStringLiteral("metrics-list"),
                 QStringLiteral("The metrics list, ecliptic and equatorial."),
                 [] { return CreateList(false); },
                 {}});
const GalleryPageRegistration studyPanels(
    {QStringLiteral("study-panels"),
     QStringLiteral("The settings and date panels, stats and bar, unlocked and locked."),
     &CreatePanels,
     {}});

} // namespace

} // namespace Qv::Tools::Gallery
