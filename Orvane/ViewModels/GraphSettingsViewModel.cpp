#include "GraphSettingsViewModel.h"

#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/EphemerisBodiesFactory.h>

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace Orvane::ViewModels {

using Qv::DialogServices::MessageDialogResponse;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::EphemerisBodiesFactory;

namespace {

const QString BodyPrefix = QStringLiteral("GraphSettingsBody");
const QString DefaultBodyPrefix = QStringLiteral("GraphSettingsDefaultBody");
const QString PickerSuffix = QStringLiteral("ColorPicker");

// The body numbers of each tab, in display order.
constexpr std::int32_t DiurnalAngleBodies[] = {
    1000, 1001, 1002, 1003, // Ascendant, Medium Coeli, Descendant, Imum Coeli
};
constexpr std::int32_t PlanetBodies[] = {
    1, 2, 3, 0, 14, 4, // Moon, Mercury, Venus, Sun, Earth, Mars
    5, 6, 7, 8, 9,  55, // Jupiter, Saturn, Uranus, Neptune, Pluto, Tenet
};
constexpr std::int32_t OtherBodies[] = {
    13, 12, 11, 10, // the two apogees, the two nodes
    20, 19, 17, 18, // Vesta, Juno, Ceres, Pallas
    15, 16, // Chiron, Pholus
};
constexpr std::int32_t UranianBodies[] = {40, 41, 42, 43, 44, 45, 46, 47};

template<std::size_t N>
bool InTable(const std::int32_t (&table)[N], std::int32_t number)
{
    return std::find(std::begin(table), std::end(table), number) != std::end(table);
}

template<std::size_t N>
std::vector<GraphSettingsViewModel::Row>
MaterializeRows(const std::int32_t (&table)[N],
                const std::map<std::int32_t, GraphSettingsViewModel::Row> &rows)
{
    std::vector<GraphSettingsViewModel::Row> result;
    for (std::int32_t number : table)
        if (const auto it = rows.find(number); it != rows.end())
            result.push_back(it->second);
    return result;
}

void DistributeColumns(GraphSettingsViewModel::RowList &left,
                       GraphSettingsViewModel::RowList &right,
                       std::vector<GraphSettingsViewModel::Row> rows)
{
    const auto split = rows.begin()
                       + std::min<std::ptrdiff_t>(GraphSettingsViewModel::LeftColumnRows,
                                                  std::ptrdiff_t(rows.size()));
    left.ResetTo(std::vector<GraphSettingsViewModel::Row>(rows.begin(), split));
    right.ResetTo(std::vector<GraphSettingsViewModel::Row>(split, rows.end()));
}

std::optional<QString> ColorOf(const GraphSettingsViewModel::GraphSettings &settings,
                               std::int32_t number)
{
    if (settings.BodyColors())
        for (const auto &[body, color] : *settings.BodyColors())
            if (body == number)
                return color;
    return std::nullopt;
}

// Ordinal comparison in which an absent text equals only another absent one.
bool SameText(const QString &a, const QString &b)
{
    return a.isNull() == b.isNull() && a == b;
}

// The bodies that have a colour of their own: every body of the geocentric set a graph can show,
// then those of the heliocentric set not yet listed.
std::vector<Body> ColoredBodies()
{
    std::vector<Body> bodies = EphemerisBodiesFactory::Build(CoordinateOrigin::Geocentric)
                                   ->FilterBodies(true, true, true, true, false, true);
    for (const Body &body : EphemerisBodiesFactory::Build(CoordinateOrigin::Heliocentric)
                                ->FilterBodies(true, true, false, false, false, true)) {
        const bool listed = std::any_of(bodies.begin(), bodies.end(), [&body](const Body &other) {
            return other.Nbr() == body.Nbr();
        });
        if (!listed)
            bodies.push_back(body);
    }
    return bodies;
}

} // namespace

GraphSettingsViewModel::GraphSettingsViewModel(
    std::shared_ptr<IGraphSettingsService> graphSettingsService,
    std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
    QObject *ownerWindow, Qv::Platform::Logger logger,
    std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter, QObject *parent)
    : ObservableObject(parent)
    , m_GraphSettingsService(std::move(graphSettingsService))
    , m_MessageDialogs(std::move(messageDialogs))
    , m_FailureReporter(std::move(failureReporter))
    , m_OwnerWindow(ownerWindow)
    , m_Logger(std::move(logger))
    , m_CommitTimer(new QTimer(this))
    , m_DiurnalAngleColorsLeft(new RowList(this))
    , m_DiurnalAngleColorsRight(new RowList(this))
    , m_PlanetColorsLeft(new RowList(this))
    , m_PlanetColorsRight(new RowList(this))
    , m_OtherBodyColorsLeft(new RowList(this))
    , m_OtherBodyColorsRight(new RowList(this))
    , m_UranianColorsLeft(new RowList(this))
    , m_UranianColorsRight(new RowList(this))
{
    if (!m_GraphSettingsService)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("graphSettingsService"));
    if (!m_MessageDialogs)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("messageDialogs"));
    if (!m_FailureReporter)
        m_FailureReporter
            = Qv::DialogServices::OperationFailureReporter::CreateFrom(m_MessageDialogs, m_Logger);

    m_ResetToDefaultsCmd = new Qv::Platform::AsyncCommand(
        [this](QVariant) { return ExecuteResetToDefaultsCmdAsync(); }, {}, this);
    m_SaveCmd
        = new Qv::Platform::AsyncCommand([this](QVariant) { return ExecuteSaveCmdAsync(); },
                                         [this](const QVariant &) { return m_IsDirty; }, this);
    m_CloseWindowCmd = new Qv::Platform::AsyncCommand(
        [this](QVariant) { return ExecuteCloseWindowCmdAsync(); }, {}, this);

    m_CommitTimer->setSingleShot(true);
    connect(m_CommitTimer, &QTimer::timeout, this,
            [this] { Qv::Platform::Async::FireAndForget(ApplyAfterDebounceAsync()); });

    PopulateFromService();
    m_Baseline.CopyFrom(m_GraphSettingsService->Current());
    m_ChangedHandlerId = m_GraphSettingsService->AddChangedHandler(
        [this](auto &) { GraphSettingsService_Changed(); }, this);
}

GraphSettingsViewModel::~GraphSettingsViewModel()
{
    Dispose();
}

QMetaObject::Connection GraphSettingsViewModel::ConnectCloseRequested(QObject *context,
                                                                      std::function<void()> handler)
{
    return connect(this, &GraphSettingsViewModel::CloseRequested, context, std::move(handler));
}

QColor GraphSettingsViewModel::ParseOrGray(const QString &colorText)
{
    const QColor parsed = GraphColorItemViewModel::Parse(colorText);
    return parsed.isValid() ? parsed : QColor(128, 128, 128, 255);
}

GraphSettingsViewModel::Row GraphSettingsViewModel::MakeRow(std::int32_t bodyNumber,
                                                            const QString &label,
                                                            const QString &colorText,
                                                            const QColor &fallback,
                                                            bool hasExplicitColor)
{
    QPointer<GraphSettingsViewModel> self(this);
    return std::make_shared<GraphColorItemViewModel>(BodyPrefix + QString::number(bodyNumber),
                                                     label, colorText, fallback, hasExplicitColor,
                                                     [self] {
                                                         if (self)
                                                             self->ScheduleCommit();
                                                     });
}

void GraphSettingsViewModel::PopulateFromService()
{
    const GraphSettings &document = m_GraphSettingsService->Current();
    const GraphSettings defaults;
    m_BodyOrder.clear();
    const QColor fallback
        = ParseOrGray(document.DefaultBodyColor().isNull() ? defaults.DefaultBodyColor()
                                                           : document.DefaultBodyColor());

    std::map<std::int32_t, Row> rows;
    for (const Body &body : ColoredBodies()) {
        const std::optional<QString> stored = ColorOf(document, body.Nbr());
        rows[body.Nbr()] = MakeRow(body.Nbr(), body.Name(), stored.value_or(QString()), fallback,
                                   stored.has_value());
        m_BodyOrder.push_back(body.Nbr());
    }
    if (document.BodyColors()) {
        for (const auto &[number, color] : *document.BodyColors()) {
            if (rows.count(number))
                continue;
            rows[number] = MakeRow(number, QStringLiteral("Body ") + QString::number(number), color,
                                   fallback, true);
            m_BodyOrder.push_back(number);
        }
    }
    QPointer<GraphSettingsViewModel> self(this);
    m_DefaultBodyRow = std::make_shared<GraphColorItemViewModel>(
        DefaultBodyPrefix, QStringLiteral("All Other Bodies"), document.DefaultBodyColor(),
        ParseOrGray(defaults.DefaultBodyColor()), true, [self] {
            if (self)
                self->ScheduleCommit();
        });
    PopulateTabColumns(rows);
}

void GraphSettingsViewModel::PopulateTabColumns(const std::map<std::int32_t, Row> &rows)
{
    DistributeColumns(*m_DiurnalAngleColorsLeft, *m_DiurnalAngleColorsRight,
                      MaterializeRows(DiurnalAngleBodies, rows));
    DistributeColumns(*m_PlanetColorsLeft, *m_PlanetColorsRight,
                      MaterializeRows(PlanetBodies, rows));

    std::vector<Row> others = MaterializeRows(OtherBodies, rows);
    for (std::int32_t number : m_BodyOrder) {
        if (InTable(DiurnalAngleBodies, number) || InTable(PlanetBodies, number)
            || InTable(OtherBodies, number) || InTable(UranianBodies, number))
            continue;
        if (const auto it = rows.find(number); it != rows.end())
            others.push_back(it->second);
    }
    others.push_back(m_DefaultBodyRow);
    DistributeColumns(*m_OtherBodyColorsLeft, *m_OtherBodyColorsRight, std::move(others));

    DistributeColumns(*m_UranianColorsLeft, *m_UranianColorsRight,
                      MaterializeRows(UranianBodies, rows));
}

std::vector<std::pair<std::int32_t, GraphSettingsViewModel::Row>>
GraphSettingsViewModel::EnumerateRows() const
{
    std::vector<std::pair<std::int32_t, Row>> result;
    for (const RowList *list :
         {m_DiurnalAngleColorsLeft, m_DiurnalAngleColorsRight, m_PlanetColorsLeft,
          m_PlanetColorsRight, m_OtherBodyColorsLeft, m_OtherBodyColorsRight, m_UranianColorsLeft,
          m_UranianColorsRight}) {
        for (const Row &row : *list) {
            if (row == m_DefaultBodyRow)
                continue;
            const QString &id = row->ColorPickerAutomationId();
            const QString number
                = id.mid(BodyPrefix.size(), id.size() - BodyPrefix.size() - PickerSuffix.size());
            bool ok = false;
            const int parsed = number.trimmed().toInt(&ok);
            if (ok)
                result.emplace_back(parsed, row);
        }
    }
    return result;
}

GraphSettingsViewModel::GraphSettings GraphSettingsViewModel::SnapshotRows() const
{
    GraphSettings snapshot;
    GraphSettings::BodyColorTable colors;
    for (const auto &[number, row] : EnumerateRows())
        if (row->HasExplicitColor())
            colors.emplace_back(number, row->ToColorHex());
    snapshot.SetBodyColors(std::move(colors));
    snapshot.SetDefaultBodyColor(m_DefaultBodyRow->ToColorHex());
    return snapshot;
}

GraphSettingsViewModel::GraphSettings
GraphSettingsViewModel::RebaseOnto(const GraphSettings &oldBaseline, const GraphSettings &current,
                                   const GraphSettings &mine)
{
    GraphSettings result;
    result.CopyFrom(current);
    if (!SameText(mine.DefaultBodyColor(), oldBaseline.DefaultBodyColor())
        && SameText(current.DefaultBodyColor(), mine.DefaultBodyColor()))
        result.SetDefaultBodyColor(oldBaseline.DefaultBodyColor());

    std::vector<std::int32_t> numbers;
    for (const GraphSettings *source : {&mine, &oldBaseline})
        if (source->BodyColors())
            for (const auto &[number, color] : *source->BodyColors())
                if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
                    numbers.push_back(number);

    GraphSettings::BodyColorTable table
        = result.BodyColors().value_or(GraphSettings::BodyColorTable());
    for (std::int32_t number : numbers) {
        const std::optional<QString> edited = ColorOf(mine, number);
        const std::optional<QString> base = ColorOf(oldBaseline, number);
        const std::optional<QString> now = ColorOf(current, number);
        // Not edited here, or changed elsewhere since: the document's value stays.
        if (edited == base || now != edited)
            continue;
        const auto entry = std::find_if(table.begin(), table.end(), [number](const auto &pair) {
            return pair.first == number;
        });
        if (base) {
            if (entry != table.end())
                entry->second = *base;
            else
                table.emplace_back(number, *base);
        } else if (entry != table.end()) {
            table.erase(entry);
        }
    }
    result.SetBodyColors(std::move(table));
    return result;
}

void GraphSettingsViewModel::SetIsDirty(bool dirty)
{
    if (SetProperty(m_IsDirty, dirty, IsDirtyProperty, &GraphSettingsViewModel::IsDirtyChanged))
        m_SaveCmd->NotifyCanExecuteChanged();
}

void GraphSettingsViewModel::ScheduleCommit()
{
    if (m_Disposed)
        return;
    SetIsDirty(true);
    ++m_EditGeneration;
    m_CommitPending = true;
    m_CommitTimer->start(m_DebounceDelay);
}

QCoro::Task<void> GraphSettingsViewModel::ApplyAfterDebounceAsync()
{
    if (!m_CommitPending || m_Disposed)
        co_return;
    const Qv::Platform::Logger logger = m_Logger;
    try {
        auto applying = ApplyToServiceAsync();
        co_await std::move(applying);
    } catch (...) {
        logger.LogError(QStringLiteral("Applying the graph settings edit failed"),
                        std::current_exception());
    }
}

QCoro::Task<void> GraphSettingsViewModel::ApplyToServiceAsync()
{
    m_CommitPending = false;
    const GraphSettings snapshot = SnapshotRows();
    auto applying = ApplyQuietlyAsync([snapshot](GraphSettings &document) {
        document.SetDefaultBodyColor(snapshot.DefaultBodyColor());
        document.SetBodyColors(snapshot.BodyColors());
    });
    co_await std::move(applying);
}

QCoro::Task<void>
GraphSettingsViewModel::ApplyQuietlyAsync(std::function<void(GraphSettings &)> change)
{
    QPointer<GraphSettingsViewModel> self(this);
    ++m_ApplyDepth;
    std::exception_ptr error;
    try {
        auto applying = m_GraphSettingsService->ApplyAsync(std::move(change));
        co_await std::move(applying);
    } catch (...) {
        error = std::current_exception();
    }
    if (self)
        --m_ApplyDepth;
    if (error)
        std::rethrow_exception(error);
}

void GraphSettingsViewModel::CancelPendingCommit()
{
    m_CommitTimer->stop();
    m_CommitPending = false;
}

void GraphSettingsViewModel::GraphSettingsService_Changed()
{
    // The editor's own applies raise Changed while they run; that is noted here, before any hop.
    const bool whileApplying = m_ApplyDepth > 0;
    if (QThread::currentThread() == thread()) {
        HandleDocumentChanged(whileApplying);
        return;
    }
    QPointer<GraphSettingsViewModel> self(this);
    Qv::Platform::Async::PostToThread(thread(), [self, whileApplying] {
        if (self)
            self->HandleDocumentChanged(whileApplying);
    });
}

void GraphSettingsViewModel::HandleDocumentChanged(bool whileApplying)
{
    if (m_Disposed || whileApplying || m_ApplyDepth > 0 || (!m_IsDirty && m_CommitPending))
        return;
    const GraphSettings &current = m_GraphSettingsService->Current();
    if (m_IsDirty) {
        m_Baseline = RebaseOnto(m_Baseline, current, SnapshotRows());
        m_Repair = true;
        return;
    }
    PopulateFromService();
    m_Baseline.CopyFrom(current);
}

QCoro::Task<void> GraphSettingsViewModel::ExecuteSaveCmdAsync()
{
    QPointer<GraphSettingsViewModel> self(this);
    const std::int32_t generation = m_EditGeneration;
    CancelPendingCommit();
    auto applying = ApplyToServiceAsync();
    co_await std::move(applying);
    if (!self)
        co_return;

    auto service = m_GraphSettingsService;
    GraphSettings saved;
    saved.CopyFrom(service->Current());
    auto saving = Qv::DialogServices::RunReportingFailure(
        m_FailureReporter,
        {.Operation = QStringLiteral("saving the graph settings"),
         .Owner = m_OwnerWindow.data(),
         .Caller = this,
         .Message =
             [](const std::exception_ptr &error) {
                 return QStringLiteral("The graph settings could not be saved: ")
                        + Qv::Platform::MessageOf(error);
             }},
        [&service] { return service->SaveAsync(); });
    if (!co_await std::move(saving) || !self)
        co_return;
    m_Repair = false;
    m_Baseline = RebaseOnto(saved, service->Current(), SnapshotRows());
    // A change made while the file was written stays unsaved.
    if (generation == m_EditGeneration)
        SetIsDirty(false);
}

QCoro::Task<void> GraphSettingsViewModel::RevertToBaselineAsync()
{
    QPointer<GraphSettingsViewModel> self(this);
    const std::int32_t generation = m_EditGeneration;
    CancelPendingCommit();
    const GraphSettings baseline = m_Baseline;
    auto applying
        = ApplyQuietlyAsync([baseline](GraphSettings &document) { document.CopyFrom(baseline); });
    co_await std::move(applying);
    if (!self)
        co_return;
    if (m_Repair) {
        // The file may hold edits that came from elsewhere and were merged into the baseline.
        const Qv::Platform::Logger logger = m_Logger;
        try {
            auto saving = m_GraphSettingsService->SaveAsync();
            co_await std::move(saving);
            if (self)
                m_Repair = false;
        } catch (...) {
            logger.LogWarning(QStringLiteral("Repairing the graph settings file after a discard "
                                             "failed"),
                              std::current_exception());
        }
        if (!self)
            co_return;
    }
    if (generation == m_EditGeneration)
        SetIsDirty(false);
}

QCoro::Task<void> GraphSettingsViewModel::ExecuteResetToDefaultsCmdAsync()
{
    QPointer<GraphSettingsViewModel> self(this);
    auto asking = m_MessageDialogs->ShowYesNoDialogAsync(
        QStringLiteral("Confirmation Request"),
        QStringLiteral("Reset all graph settings to their built-in defaults? Your current settings "
                       "will be replaced."),
        m_OwnerWindow.data());
    const MessageDialogResponse answer = co_await std::move(asking);
    if (!self || answer != MessageDialogResponse::Yes || m_Disposed)
        co_return;
    CancelPendingCommit();
    auto applying
        = ApplyQuietlyAsync([](GraphSettings &document) { document.CopyFrom(GraphSettings()); });
    co_await std::move(applying);
    if (!self)
        co_return;
    PopulateFromService();
    SetIsDirty(true);
    ++m_EditGeneration;
}

QCoro::Task<bool> GraphSettingsViewModel::TryResolveUnsavedChangesAsync()
{
    QPointer<GraphSettingsViewModel> self(this);
    if (!m_IsDirty)
        co_return true;
    auto asking = m_MessageDialogs->ShowYesNoCancelDialogAsync(
        QStringLiteral("Unsaved Changes"),
        QStringLiteral("Would you like to save your changes before closing?"),
        m_OwnerWindow.data());
    const MessageDialogResponse answer = co_await std::move(asking);
    if (!self || answer == MessageDialogResponse::Cancel)
        co_return false;
    if (answer == MessageDialogResponse::Yes) {
        auto saving = ExecuteSaveCmdAsync();
        co_await std::move(saving);
        co_return self && !m_IsDirty;
    }
    auto reverting = RevertToBaselineAsync();
    co_await std::move(reverting);
    co_return true;
}

QCoro::Task<void> GraphSettingsViewModel::ExecuteCloseWindowCmdAsync()
{
    QPointer<GraphSettingsViewModel> self(this);
    auto resolving = TryResolveUnsavedChangesAsync();
    const bool mayClose = co_await std::move(resolving);
    if (self && mayClose)
        emit CloseRequested();
}

void GraphSettingsViewModel::Dispose()
{
    if (m_Disposed)
        return;
    m_GraphSettingsService->RemoveChangedHandler(m_ChangedHandlerId);
    CancelPendingCommit();
    if (m_IsDirty) {
        // The document loses the edits at once (the service's apply does its work before it
        // returns); a repair write finishes on its own, as the editor is going away.
        const auto discard
            = [](std::shared_ptr<IGraphSettingsService> service, GraphSettings baseline,
                 bool repair, Qv::Platform::Logger logger) -> QCoro::Task<void> {
            try {
                auto applying = service->ApplyAsync(
                    [baseline](GraphSettings &document) { document.CopyFrom(baseline); });
                co_await std::move(applying);
                if (repair) {
                    auto saving = service->SaveAsync();
                    co_await std::move(saving);
                }
            } catch (...) {
                logger.LogError(QStringLiteral("Discarding the graph settings editor's unsaved "
                                               "edits failed"),
                                std::current_exception());
            }
        };
        Qv::Platform::Async::FireAndForget(
            discard(m_GraphSettingsService, m_Baseline, m_Repair, m_Logger));
        m_Repair = false;
        SetIsDirty(false);
    }
    m_Disposed = true;
}

} // namespace Orvane::ViewModels
