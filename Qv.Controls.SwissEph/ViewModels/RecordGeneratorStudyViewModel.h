#pragma once

#include "GeneratorStudyViewModel.h"
#include "SelectableEphemerisMetric.h"

#include <Qv.RecordGenerators/Records/RecordMetricType.h>
#include <Qv.RecordGenerators/Studies/RecordGeneratorStudy.h>
#include <Qv.SwissEphemeris/AspectMetric.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>
#include <Qv.SwissEphemeris/TimeUnit.h>

namespace Qv::Controls::SwissEph::ViewModels {

// A study that steps its range by an interval and a unit from a start time of day, and runs its
// generation: it locks the study, shows progress, computes on the ephemeris pool under a
// cancellation token, and hands the records to the grid in about twenty batches, letting the
// event loop run between them.
class RecordGeneratorStudyViewModel : public GeneratorStudyViewModel
{
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval NOTIFY IntervalChanged)
    Q_PROPERTY(QString RecordCount READ RecordCount WRITE SetRecordCount NOTIFY RecordCountChanged)

    Q_PROPERTY(
        Qv::Platform::TimeSpan StartTime READ StartTime WRITE SetStartTime NOTIFY StartTimeChanged)
    Q_PROPERTY(Qv::SwissEphemeris::TimeUnit TimeUnit READ TimeUnit WRITE SetTimeUnit NOTIFY
                   TimeUnitChanged)
public:
    static constexpr Platform::PropertyName TimeUnitProperty{u"TimeUnit"};
    static constexpr Platform::PropertyName RecordCountProperty{u"RecordCount"};

    const std::shared_ptr<RecordGenerators::Studies::RecordGeneratorStudy> &
    RecordGeneratorStudy() const
    {
        return m_Model;
    }

    // The fixed origin when there is one (a change is then ignored), else the model's.
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const override;
    void SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value) override;
    std::vector<SwissEphemeris::CoordinateOrigin> GetCoordinateOrigins() const override;

    // The time of day of the first step.
    Platform::TimeSpan StartTime() const;
    void SetStartTime(Platform::TimeSpan value);
    std::int32_t Interval() const { return m_Interval; }
    void SetInterval(std::int32_t value);
    SwissEphemeris::TimeUnit TimeUnit() const;
    void SetTimeUnit(SwissEphemeris::TimeUnit value);
    // The units the capabilities allow, in declaration order.
    EnumChoiceFacet<SwissEphemeris::TimeUnit> *TimeUnitChoice() const { return m_TimeUnitChoice; }

    // The number of results as the user reads it ("12,345"); empty until known.
    QString RecordCount() const { return m_RecordCount; }
    void SetRecordCount(const QString &value);
    // True only while the metric plane gate runs; the views ignore metric changes meanwhile.
    bool IsApplyingMetricPlaneGate() const { return m_IsApplyingMetricPlaneGate; }

    void RaiseRecordColumnsChanged();
    void RaiseMetricSelectionsChanged();
    // Applies the plane gate to the metrics with the model's record-metric columns.
    void RunMetricPlaneGate(const std::vector<std::shared_ptr<SelectableEphemerisMetric>> &metrics,
                            SwissEphemeris::ReferencePlane referencePlane);

    // The body metric a column kind shows; ArgumentOutOfRangeError ("type") for aspect kinds.
    static SwissEphemeris::EphemerisMetric
    ToEphemerisMetric(RecordGenerators::Records::RecordMetricType type);
    // The aspect metric a column kind shows; ArgumentOutOfRangeError ("type") for body kinds.
    static SwissEphemeris::AspectMetric
    ToAspectMetric(RecordGenerators::Records::RecordMetricType type);

    // Whether the metric of a column kind is ticked; never at this level.
    virtual bool IsMetricTypeSelected(RecordGenerators::Records::RecordMetricType type) const;
    // Whether the user chose it (a held tick counts as the user left it); as selected here.
    virtual bool IsMetricTypeChosen(RecordGenerators::Records::RecordMetricType type) const;

    bool CanExecuteGenerateCmd() const override;
    void ClearResults() override;
    QCoro::Task<void> UpdateStats() override;
    QCoro::Task<void>
    ExportResultsToCsv(QString path,
                       std::vector<RecordGenerators::Export::ExportColumn> columns) override;
    QCoro::Task<void> ExecuteGenerateCmd() override;

    // The number of records handed to the results at a time: max(100, n / 20).
    static qsizetype BatchSize(qsizetype recordCount);

signals:
    void StartTimeChanged();
    void IntervalChanged();
    void TimeUnitChanged();
    void RecordCountChanged();
    // The body selection changed: the per-body columns must be rebuilt.
    void RecordColumnsChanged();
    // The selected metrics changed: columns must be shown or hidden.
    void MetricSelectionsChanged();

protected:
    // A fixed origin is written to the model at once.
    RecordGeneratorStudyViewModel(
        std::shared_ptr<RecordGenerators::Studies::RecordGeneratorStudy> model,
        std::shared_ptr<ViewModelServices> services,
        std::optional<SwissEphemeris::CoordinateOrigin> fixedOrigin = std::nullopt,
        QObject *parent = nullptr);

private:
    enum class RunOutcome { Completed, Canceled, Failed };

    // Adds the model's records to the results batch by batch; false when the run was cancelled
    // (or the study deleted) meanwhile.
    QCoro::Task<bool> DeliverRecords(std::stop_token token);

    std::shared_ptr<RecordGenerators::Studies::RecordGeneratorStudy> m_Model;
    std::optional<SwissEphemeris::CoordinateOrigin> m_FixedOrigin;
    QString m_RecordCount;
    std::int32_t m_Interval = 0;
    EnumChoiceFacet<SwissEphemeris::TimeUnit> *m_TimeUnitChoice = nullptr;
    bool m_IsApplyingMetricPlaneGate = false;
};

} // namespace Qv::Controls::SwissEph::ViewModels
