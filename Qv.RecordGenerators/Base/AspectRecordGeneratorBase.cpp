#include "AspectRecordGeneratorBase.h"

#include <Qv.RecordGenerators/Factories/BodyPairsFactory.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/Format.h>
#include <Qv.SwissEphemeris/ZodiacMath.h>

#include <unordered_map>

namespace Qv::RecordGenerators::Base {

using Factories::AspectEphemerisRecordFactory;
using Factories::BodyPairsFactory;
using SwissEphemeris::Format;

AspectRecordGeneratorBase::AspectRecordGeneratorBase(
    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris, const SwissEphemeris::Location *location,
    const Platform::DateTime &start, const Platform::DateTime &end, Records::RecordType recordType)
    : SteppingRecordGeneratorBase(std::move(ephemeris), location, start, end)
    , m_RecordType(recordType)
{ }

AspectRecordGeneratorBase::AspectRecordGeneratorBase(
    const AspectRecordGeneratorBase &run, std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
    : SteppingRecordGeneratorBase(run, std::move(ephemeris))
    , m_InnerBodies(run.m_InnerBodies)
    , m_OuterBodies(run.m_OuterBodies)
    , m_RecordFactory(run.m_RecordFactory)
    , m_Culture(run.m_Culture)
    , m_RecordType(run.m_RecordType)
{ }

QString AspectRecordGeneratorBase::PhaseOf(double cycleAngle)
{
    Platform::Decimal settled;
    const double phaseValue = Format::TrySettle(cycleAngle, 7, settled)
                                  ? Format::Truncate(Format::WrapAt360(settled), 100000)
                                  : cycleAngle;
    return AspectEphemerisRecordFactory::GetPhase(phaseValue);
}

std::vector<SwissEphemeris::Body> AspectRecordGeneratorBase::RequestedBodies() const
{
    std::vector<SwissEphemeris::Body> bodies = m_InnerBodies;
    bodies.insert(bodies.end(), m_OuterBodies.begin(), m_OuterBodies.end());
    return bodies;
}

double AspectRecordGeneratorBase::BytesPerStep() const
{
    const auto set = Ephemeris().EphemerisBodies();
    const std::size_t bodies
        = BodyPairsFactory::GetUniqueBodiesOrderedByAspectRank(*set, m_InnerBodies, m_OuterBodies)
              .size();
    const std::size_t pairs
        = BodyPairsFactory::GetValidBodyPairs(*set, m_InnerBodies, m_OuterBodies).size();
    return RecordBytes(bodies * Factories::BaseRecordFactory::ValuesPerBody
                       + pairs * AspectEphemerisRecordFactory::ValuesPerPair);
}

void AspectRecordGeneratorBase::OnGenerationStarting()
{
    const auto set = Ephemeris().EphemerisBodies();
    m_OrderedBodies
        = BodyPairsFactory::GetUniqueBodiesOrderedByAspectRank(*set, m_InnerBodies, m_OuterBodies);
    m_Pairs = BodyPairsFactory::GetValidBodyPairs(*set, m_InnerBodies, m_OuterBodies);
    if (!m_RecordFactory) {
        m_RecordFactory = std::make_shared<AspectEphemerisRecordFactory>(
            Ephemeris().ReferencePlane(), m_Culture);
        m_RecordFactory->SetupMetrics(m_OrderedBodies, m_Pairs);
    }
    // Every pair's bodies are among the ordered bodies, which hold each number once; the places
    // stand in for a per-step map from body number to position.
    std::unordered_map<std::int32_t, std::size_t> placeOf;
    for (std::size_t i = 0; i < m_OrderedBodies.size(); ++i)
        placeOf[m_OrderedBodies[i].Nbr()] = i;
    m_PairPlaces.clear();
    m_PairPlaces.reserve(m_Pairs.size());
    for (const auto &pair : m_Pairs)
        m_PairPlaces.emplace_back(placeOf.at(pair.First.Nbr()), placeOf.at(pair.Second.Nbr()));
    m_Positions.clear();
    m_Positions.reserve(m_OrderedBodies.size());
    m_Aspects.clear();
    m_Aspects.reserve(m_Pairs.size());
}

void AspectRecordGeneratorBase::ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                                            Records::RecordList &records)
{
    m_Positions.clear();
    const double t = step.JulianDayNbr();
    for (const SwissEphemeris::Body &body : m_OrderedBodies)
        m_Positions.push_back({body, Ephemeris().GetBodyPos(body.Nbr(), t, Location())});
    m_Aspects.clear();
    for (std::size_t p = 0; p < m_Pairs.size(); ++p) {
        const auto [first, second] = m_PairPlaces[p];
        const double cycle = SwissEphemeris::ZodiacMath::Norm360(
            m_Positions[first].Position.Longitude() - m_Positions[second].Position.Longitude());
        const double separation = cycle > 180.0 ? 360.0 - cycle : cycle;
        m_Aspects.push_back(
            {PhaseOf(cycle), cycle, separation, m_Pairs[p].First, m_Pairs[p].Second});
    }
    records.push_back(m_RecordFactory->BuildRecord(step, Location().TimeZoneId(), m_RecordType,
                                                   m_Positions, m_Aspects));
}

} // namespace Qv::RecordGenerators::Base
