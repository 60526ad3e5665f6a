#include "RecordGeneratorStudyViewModel.h"

#include "DialogOwner.h"
#include "IStudySettingsFields.h"
#include "Internal/ProgressRelay.h"
#include "MetricPlaneGate.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Culture.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/ScopeExit.h>

#include <QCoro/QCoroFuture>

#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace Qv::Controls::SwissEph::ViewModels {

using RecordGenerators::Records::RecordList;
using RecordGenerators::Records::RecordMetricType;
using SwissEphemeris::AspectMetric;
using SwissEphemeris::EphemerisMetric;

namespace {

// A run hands its records over in about this many batches.
constexpr qsizetype DeliveryBatches = 20;
constexpr qsizetype MinimumBatchSize = 100;

} // namespace

RecordGeneratorStudyViewModel::RecordGeneratorStudyViewModel(
    std::shared_ptr<RecordGenerators::Studies::RecordGeneratorStudy> model,
    std::shared_ptr<ViewModelServices> services,
    std::optional<SwissEphemeris::CoordinateOrigin> fixedOrigin, QObject *parent)
    : GeneratorStudyViewModel(model, std::move(services), parent)
    , m_Model(std::move(model))
    , m_FixedOrigin(fixedOrigin)
{
    if (m_FixedOrigin)
        m_Model->SetCoordinateOrigin(*m_FixedOrigin);
    m_Interval = m_Model->Interval();
    std::vector<SwissEphemeris::TimeUnit> allowed;
    for (const SwissEphemeris::TimeUnit unit : EnumItems::GetValues<SwissEphemeris::TimeUnit>()) {
        if (Capabilities().IsTimeUnitAllowed(unit))
            allowed.push_back(unit);
    }
    m_TimeUnitChoice = new EnumChoiceFacet<SwissEphemeris::TimeUnit>(
        [this] { return m_Model->TimeUnit(); },
        [this](SwissEphemeris::TimeUnit unit) { SetTimeUnit(unit); }, {}, allowed, this);
}

SwissEphemeris::CoordinateOrigin RecordGeneratorStudyViewModel::CoordinateOrigin() const
{
    return m_FixedOrigin ? *m_FixedOrigin : GeneratorStudyViewModel::CoordinateOrigin();
}

void RecordGeneratorStudyViewModel::SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value)
{
    if (!m_FixedOrigin)
        GeneratorStudyViewModel::SetCoordinateOrigin(value);
}

std::vector<SwissEphemeris::CoordinateOrigin>
RecordGeneratorStudyViewModel::GetCoordinateOrigins() const
{
    if (m_FixedOrigin)
        return {*m_FixedOrigin};
    return GeneratorStudyViewModel::GetCoordinateOrigins();
}

Platform::TimeSpan RecordGeneratorStudyViewModel::StartTime() const
{
    return m_Model->StartTime();
}

void RecordGeneratorStudyViewModel::SetStartTime(Platform::TimeSpan value)
{
    if (m_Model->StartTime() == value)
        return;
    OnPropertyChanging(IStudySettingsFields::StartTimeProperty);
    m_Model->SetStartTime(value);
    OnPropertyChanged(IStudySettingsFields::StartTimeProperty,
                      &RecordGeneratorStudyViewModel::StartTimeChanged);
    SetIsDirty(true);
}

void RecordGeneratorStudyViewModel::SetInterval(std::int32_t value)
{
    if (!SetProperty(m_Interval, value, IStudySettingsFields::IntervalProperty,
                     &RecordGeneratorStudyViewModel::IntervalChanged))
        return;
    m_Model->SetInterval(value);
    SetIsDirty(true);
    if (IsInitialized())
        SetIsParametersDefined(ParametersAreDefined());
}

SwissEphemeris::TimeUnit RecordGeneratorStudyViewModel::TimeUnit() const
{
    return m_Model->TimeUnit();
}

void RecordGeneratorStudyViewModel::SetTimeUnit(SwissEphemeris::TimeUnit value)
{
    if (m_Model->TimeUnit() == value)
        return;
    OnPropertyChanging(TimeUnitProperty);
    m_Model->SetTimeUnit(value);
    OnPropertyChanged(TimeUnitProperty, &RecordGeneratorStudyViewModel::TimeUnitChanged);
    // The choice is still being built while it seeds the unit.
    if (m_TimeUnitChoice)
        m_TimeUnitChoice->Refresh();
    SetIsDirty(true);
}

void RecordGeneratorStudyViewModel::SetRecordCount(const QString &value)
{
    SetProperty(m_RecordCount, value, RecordCountProperty,
                &RecordGeneratorStudyViewModel::RecordCountChanged);
}

void RecordGeneratorStudyViewModel::RaiseRecordColumnsChanged()
{
    emit RecordColumnsChanged();
}

void RecordGeneratorStudyViewModel::RaiseMetricSelectionsChanged()
{
    emit MetricSelectionsChanged();
}

void RecordGeneratorStudyViewModel::RunMetricPlaneGate(
    const std::vector<std::shared_ptr<SelectableEphemerisMetric>> &metrics,
    SwissEphemeris::ReferencePlane referencePlane)
{
    m_IsApplyingMetricPlaneGate = true;
    const Platform::ScopeExit applied([this]() noexcept { m_IsApplyingMetricPlaneGate = false; });
    MetricPlaneGate::Apply(metrics, m_Model->BuildRecordMetricSpec(), referencePlane);
}

EphemerisMetric RecordGeneratorStudyViewModel::ToEphemerisMetric(RecordMetricType type)
{
    switch (type) {
    case RecordMetricType::Longitude:
    case RecordMetricType::RightAscension:
        return EphemerisMetric::Longitude;
    case RecordMetricType::Latitude:
    case RecordMetricType::Declination:
        return EphemerisMetric::Latitude;
    case RecordMetricType::SignCoordinate:
        return EphemerisMetric::SignPosition;
    case RecordMetricType::Speed:
        return EphemerisMetric::Speed;
    case RecordMetricType::Distance:
        return EphemerisMetric::Distance;
    default:
        break;
    }
    throw Platform::ArgumentOutOfRangeError(
        QStringLiteral("The record metric type is not a body-position metric."),
        QStringLiteral("type"));
}

AspectMetric RecordGeneratorStudyViewModel::ToAspectMetric(RecordMetricType type)
{
    switch (type) {
    case RecordMetricType::CycleAngle:
        return AspectMetric::CycleAngle;
    case RecordMetricType::Phase:
        return AspectMetric::Phase;
    case RecordMetricType::Separation:
        return AspectMetric::Separation;
    default:
        break;
    }
    throw Platform::ArgumentOutOfRangeError(
        QStringLiteral("The record metric type is not an aspect metric."), QStringLiteral("type"));
}

bool RecordGeneratorStudyViewModel::IsMetricTypeSelected(RecordMetricType) const
{
    return false;
}

bool RecordGeneratorStudyViewModel::IsMetricTypeChosen(RecordMetricType type) const
{
    return IsMetricTypeSelected(type);
}

bool RecordGeneratorStudyViewModel::CanExecuteGenerateCmd() const
{
    return IsParametersDefined() && !IsRunning();
}

void RecordGeneratorStudyViewModel::ClearResults()
{
    if (Records()->IsEmpty() && m_Model->Records().empty())
        return;
    ReleaseRecords();
    if (!m_RecordCount.isEmpty())
        SetRecordCount(QString());
}

QCoro::Task<void> RecordGeneratorStudyViewModel::UpdateStats()
{
    SetRecordCount(QLocale().toString(qlonglong(Records()->Count())));
    co_return;
}

QCoro::Task<void> RecordGeneratorStudyViewModel::ExportResultsToCsv(
    QString path, std::vector<RecordGenerators::Export::ExportColumn> columns)
{
    // The exporter writes from a snapshot taken here: the results may be cleared (unlock, delete
    // the study, another workspace) while it writes, and the study view model may be gone by
    // the time it ends.
    const auto exporter = RecordsExporter();
    if (!columns.empty()) {
        const RecordList records = Records()->Items();
        QFuture<void> writing = exporter->ExportToCsv(path, columns, records);
        co_await std::move(writing);
    } else {
        const RecordList records = m_Model->Records();
        const std::vector<RecordGenerators::Records::RecordMetric> metrics
            = m_Model->RecordMetrics();
        QFuture<void> writing
            = exporter->ExportToCsv(path, metrics, records, m_Model->ReferencePlane());
        co_await std::move(writing);
    }
}

qsizetype RecordGeneratorStudyViewModel::BatchSize(qsizetype recordCount)
{
    return std::max(MinimumBatchSize, recordCount / DeliveryBatches);
}

QCoro::Task<bool> RecordGeneratorStudyViewModel::DeliverRecords(std::stop_token token)
{
    const QPointer<RecordGeneratorStudyViewModel> self(this);
    // Held for the loop: the model's list is read between yields.
    const auto model = m_Model;
    const qsizetype count = qsizetype(model->Records().size());
    const qsizetype batch = BatchSize(count);
    Records()->Reserve(int(count));
    for (qsizetype offset = 0; offset < count; offset += batch) {
        const RecordList &all = model->Records();
        if (token.stop_requested() || offset >= qsizetype(all.size()))
            co_return false;
        const qsizetype end = std::min(offset + batch, qsizetype(all.size()));
        Records()->AddRange(RecordList(all.begin() + offset, all.begin() + end));
        co_await Platform::Async::YieldToEventLoop();
        if (!self)
            co_return false;
    }
    co_return true;
}

QCoro::Task<void> RecordGeneratorStudyViewModel::ExecuteGenerateCmd()
{
    // The study view model may be deleted while the run is awaited; every step after an await
    // first makes sure it still exists. The services and the model stay for the whole run.
    const QPointer<RecordGeneratorStudyViewModel> self(this);
    const std::shared_ptr<const EphemerisStudyServices> services = SharedServices();
    const auto model = m_Model;

    SetIsLocked(true);
    SetIsRunning(true);
    NotifyGenerationStarted();
    Platform::Async::FireAndForget(
        services->ActivityReportingService->TransientMessage(QStringLiteral("Generation Started")));
    const auto progress = Internal::ProgressRelay::Create([self](int percent) {
        if (self)
            self->SetPercentComplete(percent);
    });
    // However the run ends, even with the study gone, no percentage arrives after it.
    const Platform::ScopeExit closeProgress([&progress]() noexcept { progress->Close(); });
    ClearResults();
    const std::stop_token token = BeginCancellation();

    RunOutcome outcome = RunOutcome::Completed;
    std::exception_ptr error;
    try {
        QFuture<void> generating
            = model->GenerateRecords(progress->Reporter(), token, Platform::Culture::Current());
        QFuture<void> awaited = generating;
        co_await std::move(awaited);
        if (!self)
            co_return;
        if (generating.isCanceled() || token.stop_requested()) {
            outcome = RunOutcome::Canceled;
        } else {
            auto delivering = DeliverRecords(token);
            const bool delivered = co_await std::move(delivering);
            if (!self)
                co_return;
            if (!delivered) {
                outcome = RunOutcome::Canceled;
            } else {
                auto updating = UpdateStats();
                co_await std::move(updating);
                if (!self)
                    co_return;
                if (token.stop_requested()) {
                    outcome = RunOutcome::Canceled;
                } else {
                    SetIsRunComplete(true);
                    NotifyGenerationComplete();
                }
            }
        }
    } catch (const Platform::OperationCanceledError &) {
        outcome = RunOutcome::Canceled;
    } catch (...) {
        outcome = RunOutcome::Failed;
        error = std::current_exception();
    }
    if (!self)
        co_return;

    QString finalStatus = QStringLiteral("Generation Complete");
    if (outcome == RunOutcome::Canceled) {
        ClearResults();
        SetIsLocked(false);
        finalStatus = QStringLiteral("Generation Canceled");
    } else if (outcome == RunOutcome::Failed) {
        SetIsLocked(false);
        finalStatus = QStringLiteral("Generation Failed");
        std::exception_ptr reportError;
        try {
            auto reporting = services->FailureReporter->ReportAsync(
                error, QStringLiteral("generating the records"), DialogOwner::MainWindow());
            co_await std::move(reporting);
        } catch (...) {
            // The run still ends; the report's own failure goes where unawaited errors go.
            reportError = std::current_exception();
        }
        if (reportError)
            Platform::Async::RaiseUnobservedTaskException(reportError);
        if (!self)
            co_return;
    }

    SetIsRunning(false);
    SetPercentComplete(0);
    NotifyGenerationStopped();
    EndCancellation();
    SetIsDirty(true);
    Platform::Async::FireAndForget(
        services->ActivityReportingService->TransientMessage(finalStatus));
}

} // namespace Qv::Controls::SwissEph::ViewModels
