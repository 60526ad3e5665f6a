#include "EphemerisRecordGeneratorBase.h"

namespace Qv::RecordGenerators::Base {

EphemerisRecordGeneratorBase::EphemerisRecordGeneratorBase(
    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris, const SwissEphemeris::Location *location,
    const Platform::DateTime &start, const Platform::DateTime &end, Records::RecordType recordType)
    : SteppingRecordGeneratorBase(std::move(ephemeris), location, start, end)
    , m_RecordType(recordType)
{ }

EphemerisRecordGeneratorBase::EphemerisRecordGeneratorBase(
    const EphemerisRecordGeneratorBase &run, std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
    : SteppingRecordGeneratorBase(run, std::move(ephemeris))
    , m_Bodies(run.m_Bodies)
    , m_RecordFactory(run.m_RecordFactory)
    , m_Culture(run.m_Culture)
    , m_RecordType(run.m_RecordType)
{ }

double EphemerisRecordGeneratorBase::BytesPerStep() const
{
    return RecordBytes(m_Bodies.size() * Factories::BaseRecordFactory::ValuesPerBody);
}

void EphemerisRecordGeneratorBase::OnGenerationStarting()
{
    if (!m_RecordFactory) {
        m_RecordFactory = std::make_shared<Factories::EphemerisRecordFactory>(
            Ephemeris().ReferencePlane(), m_Culture);
        m_RecordFactory->SetupMetrics(m_Bodies);
    }
    m_Positions.clear();
    m_Positions.reserve(m_Bodies.size());
}

void EphemerisRecordGeneratorBase::ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                                               Records::RecordList &records)
{
    m_Positions.clear();
    const double t = step.JulianDayNbr();
    for (const SwissEphemeris::Body &body : m_Bodies)
        m_Positions.push_back({body, Ephemeris().GetBodyPos(body.Nbr(), t, Location())});
    records.push_back(
        m_RecordFactory->BuildRecord(step, Location().TimeZoneId(), m_RecordType, m_Positions));
}

} // namespace Qv::RecordGenerators::Base
