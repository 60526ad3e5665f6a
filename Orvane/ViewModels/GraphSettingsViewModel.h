#pragma once

#include "GraphColorItemViewModel.h"

#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.DialogServices/ICloseRequester.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/Logger.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.Platform/ObservableObject.h>

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

namespace Orvane::ViewModels {

// The graph-settings editor: a colour row per body on four tabs, and the colour of every other
// body. It is live: a colour change reaches the document (and the open graphs) once the edits
// have rested for the debounce delay, while the file is written only by Save. Discarding puts
// the document back to its last loaded or saved state, keeping changes made elsewhere since.
class GraphSettingsViewModel final :
    public Qv::Platform::ObservableObject,
    public Qv::DialogServices::ICloseRequester
{
    Q_OBJECT
    Q_PROPERTY(bool IsDirty READ IsDirty NOTIFY IsDirtyChanged)

public:
    static constexpr Qv::Platform::PropertyName IsDirtyProperty{u"IsDirty"};

    using GraphSettings = Qv::AppServices::SwissEph::Settings::GraphSettings;
    using IGraphSettingsService = Qv::AppServices::SwissEph::Settings::IGraphSettingsService;
    using Row = std::shared_ptr<GraphColorItemViewModel>;
    using RowList = Qv::Platform::ObservableList<Row>;

    static inline const QString LoggerCategory
        = QStringLiteral("Orvane.ViewModels.GraphSettingsViewModel");
    static constexpr int DefaultDebounceDelay = 400;
    // Rows a tab shows in its left column before the right one takes the rest.
    static constexpr int LeftColumnRows = 8;

    // ownerWindow owns the dialogs the editor shows. Without a failure reporter the editor makes
    // its own over the message dialogs and the logger.
    GraphSettingsViewModel(
        std::shared_ptr<IGraphSettingsService> graphSettingsService,
        std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
        QObject *ownerWindow, Qv::Platform::Logger logger = {},
        std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter = nullptr,
        QObject *parent = nullptr);
    ~GraphSettingsViewModel() override;

    RowList &DiurnalAngleColorsLeft() const { return *m_DiurnalAngleColorsLeft; }
    RowList &DiurnalAngleColorsRight() const { return *m_DiurnalAngleColorsRight; }
    RowList &PlanetColorsLeft() const { return *m_PlanetColorsLeft; }
    RowList &PlanetColorsRight() const { return *m_PlanetColorsRight; }
    RowList &OtherBodyColorsLeft() const { return *m_OtherBodyColorsLeft; }
    RowList &OtherBodyColorsRight() const { return *m_OtherBodyColorsRight; }
    RowList &UranianColorsLeft() const { return *m_UranianColorsLeft; }
    RowList &UranianColorsRight() const { return *m_UranianColorsRight; }

    Qv::Platform::AsyncCommand *ResetToDefaultsCmd() const { return m_ResetToDefaultsCmd; }
    // Available while dirty.
    Qv::Platform::AsyncCommand *SaveCmd() const { return m_SaveCmd; }
    Qv::Platform::AsyncCommand *CloseWindowCmd() const { return m_CloseWindowCmd; }

    bool IsDirty() const { return m_IsDirty; }
    // A colour change waits for the debounce delay before it reaches the document.
    bool IsCommitPending() const { return m_CommitPending; }
    void SetDebounceDelay(int milliseconds) { m_DebounceDelay = milliseconds; }

    // True when the editor may close: nothing unsaved, or the user saved (successfully) or
    // discarded; false when the user cancelled.
    QCoro::Task<bool> TryResolveUnsavedChangesAsync();

    // Ends the editor (its window has closed): it stops following the document and puts back
    // the edits that were never resolved. The second call does nothing.
    void Dispose();

    QMetaObject::Connection ConnectCloseRequested(QObject *context,
                                                  std::function<void()> handler) override;

    // The baseline that a discard would put back (for tests).
    const GraphSettings &Baseline() const { return m_Baseline; }
    // What the rows hold, in the document's form.
    GraphSettings SnapshotRows() const;
    // What the file would hold if this editor's unsaved edits (mine against oldBaseline) were
    // undone in current, keeping every change made elsewhere.
    static GraphSettings RebaseOnto(const GraphSettings &oldBaseline, const GraphSettings &current,
                                    const GraphSettings &mine);
    // The colour of the text, or opaque mid grey.
    static QColor ParseOrGray(const QString &colorText);

signals:
    void IsDirtyChanged();
    void CloseRequested();

private:
    Row MakeRow(std::int32_t bodyNumber, const QString &label, const QString &colorText,
                const QColor &fallback, bool hasExplicitColor);
    void PopulateFromService();
    void PopulateTabColumns(const std::map<std::int32_t, Row> &rows);
    // The body rows in tab order with their body numbers (the "All Other Bodies" row left out).
    std::vector<std::pair<std::int32_t, Row>> EnumerateRows() const;

    void ScheduleCommit();
    QCoro::Task<void> ApplyAfterDebounceAsync();
    QCoro::Task<void> ApplyToServiceAsync();
    // Changes the document with the editor's own changes ignored.
    QCoro::Task<void> ApplyQuietlyAsync(std::function<void(GraphSettings &)> change);
    void CancelPendingCommit();
    void GraphSettingsService_Changed();
    void HandleDocumentChanged(bool whileApplying);
    void SetIsDirty(bool dirty);

    QCoro::Task<void> ExecuteSaveCmdAsync();
    QCoro::Task<void> RevertToBaselineAsync();
    QCoro::Task<void> ExecuteResetToDefaultsCmdAsync();
    QCoro::Task<void> ExecuteCloseWindowCmdAsync();

    std::shared_ptr<IGraphSettingsService> m_GraphSettingsService;
    std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> m_MessageDialogs;
    std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> m_FailureReporter;
    QPointer<QObject> m_OwnerWindow;
    Qv::Platform::Logger m_Logger;
    std::vector<std::int32_t> m_BodyOrder;
    Row m_DefaultBodyRow;
    QTimer *m_CommitTimer;
    GraphSettings m_Baseline;
    RowList *m_DiurnalAngleColorsLeft;
    RowList *m_DiurnalAngleColorsRight;
    RowList *m_PlanetColorsLeft;
    RowList *m_PlanetColorsRight;
    RowList *m_OtherBodyColorsLeft;
    RowList *m_OtherBodyColorsRight;
    RowList *m_UranianColorsLeft;
    RowList *m_UranianColorsRight;
    Qv::Platform::AsyncCommand *m_ResetToDefaultsCmd;
    Qv::Platform::AsyncCommand *m_SaveCmd;
    Qv::Platform::AsyncCommand *m_CloseWindowCmd;
    int m_ChangedHandlerId = 0;
    std::int32_t m_EditGeneration = 0;
    std::int32_t m_ApplyDepth = 0;
    int m_DebounceDelay = DefaultDebounceDelay;
    bool m_CommitPending = false;
    bool m_IsDirty = false;
    bool m_Repair = false;
    bool m_Disposed = false;
};

} // namespace Orvane::ViewModels
