#pragma once

#include "Study.h"

#include <Qv.Platform/Culture.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Base/ProgressReporter.h>
#include <Qv.RecordGenerators/Records/Record.h>
#include <Qv.SwissEphemeris/IEphemerisGeneratorStudy.h>
#include <Qv.SwissEphemeris/TimeUnit.h>

#include <QFuture>

#include <memory>
#include <stop_token>
#include <utility>
#include <vector>

namespace Qv::RecordGenerators::Studies {

// A study that computes from ephemeris settings over a date range. Its results belong to the
// latest run. Not thread-safe: nothing may change a study while it runs. Held by a shared
// pointer, a study is kept alive by its run until the run has stored its results.
class GeneratorStudy :
    public Study,
    public SwissEphemeris::IEphemerisGeneratorStudy,
    public std::enable_shared_from_this<GeneratorStudy>
{
public:
    ~GeneratorStudy() override = default;
    GeneratorStudy(const GeneratorStudy &) = delete;
    GeneratorStudy &operator=(const GeneratorStudy &) = delete;

    QString Name() const override { return Study::Name(); }
    // The name of the study kind, the default name of a new study.
    virtual QString DefaultName() const = 0;

    std::shared_ptr<SwissEphemeris::Location> Location() const override { return m_Location; }
    void SetLocation(std::shared_ptr<SwissEphemeris::Location> location) override
    {
        m_Location = std::move(location);
    }
    SwissEphemeris::ZodiacSystem ZodiacSystem() const override { return m_ZodiacSystem; }
    void SetZodiacSystem(SwissEphemeris::ZodiacSystem value) override { m_ZodiacSystem = value; }
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const override
    {
        return m_CoordinateOrigin;
    }
    // A change across heliocentric and the other two origins replaces the body set first; body
    // lists are left alone.
    void SetCoordinateOrigin(SwissEphemeris::CoordinateOrigin value) override;
    SwissEphemeris::ReferencePlane ReferencePlane() const override { return m_ReferencePlane; }
    void SetReferencePlane(SwissEphemeris::ReferencePlane value) override
    {
        m_ReferencePlane = value;
    }
    std::shared_ptr<const SwissEphemeris::EphemerisBodies> EphemerisBodies() const override
    {
        return m_EphemerisBodies;
    }
    Platform::DateTime StartDateTime() const override { return m_StartDateTime; }
    void SetStartDateTime(const Platform::DateTime &value) override { m_StartDateTime = value; }
    Platform::DateTime EndDateTime() const override { return m_EndDateTime; }
    void SetEndDateTime(const Platform::DateTime &value) override { m_EndDateTime = value; }

    // The records of the latest run.
    const Records::RecordList &Records() const { return m_Records; }
    void SetRecords(Records::RecordList records) { m_Records = std::move(records); }
    void ClearRecords() { m_Records.clear(); }
    // Empties the records and hands them over, to be destroyed elsewhere.
    Records::RecordList TakeRecords() { return std::exchange(m_Records, {}); }

    // Runs the study: progress in whole percentages from the worker thread, value texts in the
    // culture. The future fails with the run's error, or OperationCanceledError.
    virtual QFuture<void> GenerateRecords(Base::ProgressReporter progress,
                                          std::stop_token cancellation,
                                          const Platform::Culture &culture)
        = 0;

    // The after-reading step of the workspace reader: validates the stored settings, then drops
    // the bodies the stored origin does not offer.
    void OnDeserialized();
    // Fails with InvalidDataError at the first setting that is not a defined member.
    virtual void ValidateStoredSettings();
    virtual void DropUnofferedBodies() { }

protected:
    GeneratorStudy(const QString &name, std::shared_ptr<SwissEphemeris::Location> location,
                   SwissEphemeris::ZodiacSystem zodiacSystem,
                   SwissEphemeris::CoordinateOrigin coordinateOrigin,
                   SwissEphemeris::ReferencePlane referencePlane,
                   const Platform::DateTime &startDateTime, const Platform::DateTime &endDateTime);

    // Removes, in place and keeping the order, the bodies the current set does not offer.
    void DropUnoffered(std::vector<SwissEphemeris::Body> &bodies) const;

    template<typename Enum>
    void RequireDefined(Enum value, const QString &settingName) const
    {
        if (!IsDefined(value))
            FailUndefined(static_cast<std::int32_t>(value), settingName);
    }

    Records::RecordList m_Records;

private:
    static bool IsDefined(SwissEphemeris::ZodiacSystem value);
    static bool IsDefined(SwissEphemeris::CoordinateOrigin value);
    static bool IsDefined(SwissEphemeris::ReferencePlane value);
    static bool IsDefined(SwissEphemeris::TimeUnit value);
    [[noreturn]] void FailUndefined(std::int32_t value, const QString &settingName) const;

    std::shared_ptr<SwissEphemeris::Location> m_Location;
    SwissEphemeris::ZodiacSystem m_ZodiacSystem;
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin;
    SwissEphemeris::ReferencePlane m_ReferencePlane;
    std::shared_ptr<const SwissEphemeris::EphemerisBodies> m_EphemerisBodies;
    Platform::DateTime m_StartDateTime;
    Platform::DateTime m_EndDateTime;
};

} // namespace Qv::RecordGenerators::Studies
