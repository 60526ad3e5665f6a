/*
 * Lays out the run, search and export controls of a study and keeps their state in step with two
 * sources. Run, Cancel, progress, Export's enabled state and Unlock follow the results view model
 * of the data context. The date box and Find follow the records grid set on the bar itself, so
 * their bindings are rooted at the bar and re-evaluated on RecordsGridChanged. Visibility of the
 * record tools combines a flag from the view model with one set by the owner, and
 * UpdateRecordTools is the one place that merges them. Export uses no command but looks for a host
 * among the bar's ancestors.
 */
#include "StudyExecutionButtonBar.h"

#include "IRecordsExportHost.h"
#include "RecordsDataGridBase.h"

#include <Qv.Controls.Contracts/IStudyResultsViewModel.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/ProgressIndicator.h>
#include <Qv.Controls.SwissEph/ViewModels/ILockable.h>
#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.PresentationServices/Localization.h>

#include <QHBoxLayout>
#include <QPushButton>

namespace Qv::Controls::SwissEph::Views {

using Contracts::ViewModels::IStudyResultsViewModel;
using Platform::Widgets::Bind;
using Platform::Widgets::ChangeWatch;
using Platform::Widgets::CommandBinding;
using Platform::Widgets::PathFrom;
using Platform::Widgets::StyleClasses;

namespace {

// One name serves as object name and automationId, so renaming a button changes both lookups.
QPushButton *MakeButton(const char *name, const char *text, const char *styleClass)
{
    auto *button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("automationId", QString::fromLatin1(name));
    StyleClasses::Add(button, QString::fromLatin1(styleClass));
    return button;
}

auto Results()
{
    return PathFrom<IStudyResultsViewModel>();
}

// A read-only path to a boolean of the view model, read again when the named property is
// announced.
auto Flag(bool (IStudyResultsViewModel::*member)() const, Platform::PropertyName name)
{
    return Results().Then(member, ChangeWatch::Named(name));
}

// The bar's grid, as a step from the bar itself.
auto Grid()
{
    return PathFrom<StudyExecutionButtonBar>().Then(
        &StudyExecutionButtonBar::RecordsGrid,
        ChangeWatch::Signal(&StudyExecutionButtonBar::RecordsGridChanged));
}

} // namespace

StudyExecutionButtonBar::StudyExecutionButtonBar(QWidget *parent)
    : QWidget(parent)
    , m_Run(MakeButton("RunButton", "Run", "runButton"))
    , m_Cancel(MakeButton("CancelButton", "Cancel", "regularButton"))
    , m_Progress(new Core::ProgressIndicator)
    , m_FindDate(new Core::MaskedDatePicker)
    , m_Find(MakeButton("FindButton", "Find", "regularButton"))
    , m_Export(MakeButton("ExportButton", "Export", "regularButton"))
    , m_Unlock(MakeButton("UnlockButton", "Unlock", "regularButton"))
{
    setObjectName(QStringLiteral("StudyExecutionButtonBarControl"));
    m_Progress->setObjectName(QStringLiteral("GenerationProgressIndicator"));
    m_Progress->setFixedWidth(165);
    m_FindDate->setObjectName(QStringLiteral("FindDatePicker"));
    m_FindDate->setFixedWidth(165);
    m_FindDate->SetShortDateFormat(PresentationServices::Localization::ShortDateFormat());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);
    layout->addWidget(m_Run);
    layout->addWidget(m_Cancel);
    layout->addWidget(m_Progress);
    layout->addWidget(m_FindDate);
    layout->addWidget(m_Find);
    // The stretch takes the spare width, which pushes Export and Unlock to the right edge.
    layout->addStretch(1);
    layout->addWidget(m_Export);
    layout->addWidget(m_Unlock);

    // Run: shown until a run completes; usable while unlocked and while it can run.
    CommandBinding *run
        = CommandBinding::Bind(m_Run, Results().Then(&IStudyResultsViewModel::GenerateCmd, {}));
    // The lock is a condition on top of the command's own availability, so unlocking alone does
    // not enable Run if the command cannot execute.
    Bind(m_Run, Flag(&IStudyResultsViewModel::IsLocked, ViewModels::ILockable::IsLockedProperty),
         [run](bool locked) { run->SetIsEnabled(!locked); });
    Bind(
        m_Run,
        Flag(&IStudyResultsViewModel::IsRunComplete, IStudyResultsViewModel::IsRunCompleteProperty),
        [this](bool complete) {
            // The flag is stored before UpdateRecordTools reads it. On completion Run disappears
            // and, if the record tools are on, the date box and Find appear in the same step.
            m_Run->setVisible(!complete);
            m_IsRunComplete = complete;
            UpdateRecordTools();
        });

    CommandBinding::Bind(m_Cancel,
                         Results().Then(&IStudyResultsViewModel::CancelGenerationCmd, {}));
    // Cancel and the progress indicator follow the same property, so they appear and vanish
    // together.
    Bind(m_Cancel,
         Flag(&IStudyResultsViewModel::IsRunning, IStudyResultsViewModel::IsRunningProperty),
         [this](bool running) { m_Cancel->setVisible(running); });
    Bind(m_Progress,
         Flag(&IStudyResultsViewModel::IsRunning, IStudyResultsViewModel::IsRunningProperty),
         [this](bool running) {
             m_Progress->SetIsRunning(running);
             m_Progress->setVisible(running);
         });
    Bind(m_Progress,
         Results().Then(&IStudyResultsViewModel::PercentComplete,
                        ChangeWatch::Named(IStudyResultsViewModel::PercentCompleteProperty)),
         [this](int percent) { m_Progress->SetPercentComplete(percent); });

    // The date box and Find work on the bar's grid: a committed date becomes its search date;
    // Enter commits, then finds.
    auto *searchDate = Bind(
        m_FindDate,
        Grid().Then(&ISearchableRecordsGrid::SearchDateTime,
                    ChangeWatch::Signal(&RecordsDataGridBase::SearchDateTimeChanged),
                    &ISearchableRecordsGrid::SetSearchDateTime),
        [this](const std::optional<Platform::DateTime> &) {
            m_FindDate->RefreshDateTimeFromSource();
        },
        this);
    // Read yields an optional inside an optional: the outer one is empty when no grid is reached,
    // the inner one when the grid has no search date. value_or folds both into "no date". An
    // emptied box is written through as well, so it clears the grid's search date.
    m_FindDate->BindDateTime(
        [searchDate] { return searchDate->Read().value_or(std::nullopt); },
        [searchDate](const std::optional<Platform::DateTime> &value) { searchDate->Write(value); });
    Bind(
        m_FindDate, Grid().Then(&ISearchableRecordsGrid::FindNearestEventCmd, {}),
        [this](Platform::ICommand *command) { m_FindDate->SetEnterCommand(command); }, this);
    // The path starts at the bar, not at the data context, hence the explicit root. The date box's
    // Enter key and this button run the same command.
    CommandBinding::Bind(m_Find, Grid().Then(&ISearchableRecordsGrid::FindNearestEventCmd, {}),
                         this);

    // Only the enabled state depends on completion here; before a run completes Export can be
    // visible but greyed out.
    Bind(
        m_Export,
        Flag(&IStudyResultsViewModel::IsRunComplete, IStudyResultsViewModel::IsRunCompleteProperty),
        [this](bool complete) { m_Export->setEnabled(complete); });
    connect(m_Export, &QPushButton::clicked, this, &StudyExecutionButtonBar::OnExportClicked);

    CommandBinding *unlock = CommandBinding::Bind(
        m_Unlock, Results().Then(&IStudyResultsViewModel::UnlockStudyCmd, {}));
    // The reverse of Run: while the study is locked Unlock is usable and Run is not.
    Bind(m_Unlock, Flag(&IStudyResultsViewModel::IsLocked, ViewModels::ILockable::IsLockedProperty),
         [unlock](bool locked) { unlock->SetIsEnabled(locked); });
    // Applies the visibility rules once even if no view model has supplied a value yet; with both
    // flags at their defaults, Export shows and the search tools stay hidden.
    UpdateRecordTools();
}

ISearchableRecordsGrid *StudyExecutionButtonBar::RecordsGrid() const
{
    // The interface pointer cannot tell when the grid is deleted, so the QPointer to the same
    // object answers for it, and a deleted grid reads as null.
    return m_RecordsGridObject ? m_RecordsGrid : nullptr;
}

void StudyExecutionButtonBar::SetRecordsGrid(ISearchableRecordsGrid *grid)
{
    // Compares with the live grid, not the raw pointer, so a new grid at the address of a deleted
    // one still counts as a change.
    if (RecordsGrid() == grid)
        return;
    m_RecordsGrid = grid;
    // A grid that is not a QObject leaves this null, and RecordsGrid() then reports no grid. Both
    // members are set before the signal, because the bindings read the grid again in response.
    m_RecordsGridObject = dynamic_cast<QObject *>(grid);
    emit RecordsGridChanged();
}

void StudyExecutionButtonBar::SetAreRecordToolsVisible(bool visible)
{
    if (m_AreRecordToolsVisible == visible)
        return;
    m_AreRecordToolsVisible = visible;
    UpdateRecordTools();
    emit AreRecordToolsVisibleChanged();
}

void StudyExecutionButtonBar::UpdateRecordTools()
{
    // The date box and Find: a completed run And the record tools; Export: the tools alone.
    m_FindDate->setVisible(m_IsRunComplete && m_AreRecordToolsVisible);
    m_Find->setVisible(m_IsRunComplete && m_AreRecordToolsVisible);
    m_Export->setVisible(m_AreRecordToolsVisible);
}

void StudyExecutionButtonBar::OnExportClicked()
{
    // The nearest ancestor that implements the host interface takes the export and ends the
    // search; with none, the click does nothing.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto *host = dynamic_cast<IRecordsExportHost *>(ancestor)) {
            host->ExportVisibleRecords();
            return;
        }
}

} // namespace Qv::Controls::SwissEph::Views
