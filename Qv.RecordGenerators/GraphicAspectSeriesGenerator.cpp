/*
 * Turns two body lists into one series of cycle angles per valid pair, all sharing one list of
 * moments. GetSeriesAsync stores the lists and starts the run; OnGenerationStarting derives the
 * pairs and sizes the buffers, and ProcessStep then appends one moment and one angle per pair. In
 * a run split into blocks, each block fills its own buffers and JoinBlocks strings them together.
 * BuildSeriesSet finally moves the buffers into the result, so it can serve a run only once.
 */
#include "GraphicAspectSeriesGenerator.h"

#include <Qv.RecordGenerators/Factories/BodyPairsFactory.h>
#include <Qv.SwissEphemeris/ZodiacMath.h>

#include <unordered_map>

namespace Qv::RecordGenerators {

GraphicAspectSeriesGenerator::GraphicAspectSeriesGenerator(
    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris, const SwissEphemeris::Location *location,
    const Platform::DateTime &start, const Platform::DateTime &end,
    SwissEphemeris::CoordinateOrigin coordinateOrigin)
    : SeriesGeneratorBase(std::move(ephemeris), location, start, end, coordinateOrigin)
{ }

// Copies only the requested lists. Pairs, places and buffers start empty, and OnGenerationStarting
// must fill them before the block's first step.
GraphicAspectSeriesGenerator::GraphicAspectSeriesGenerator(
    const GraphicAspectSeriesGenerator &run, std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
    : SeriesGeneratorBase(run, std::move(ephemeris))
    , m_InnerBodies(run.m_InnerBodies)
    , m_OuterBodies(run.m_OuterBodies)
{ }

QFuture<std::shared_ptr<const AspectSeriesSet>> GraphicAspectSeriesGenerator::GetSeriesAsync(
    std::vector<SwissEphemeris::Body> innerBodies, std::vector<SwissEphemeris::Body> outerBodies,
    std::int32_t interval, SwissEphemeris::TimeUnit unit, Base::ProgressReporter progress,
    std::stop_token cancellation)
{
    // Both lists must be in place before the run starts, because the hooks below read them from
    // the members.
    m_InnerBodies = std::move(innerBodies);
    m_OuterBodies = std::move(outerBodies);
    return RunSeriesAsync(interval, unit, std::move(progress), cancellation);
}

std::vector<SwissEphemeris::Body> GraphicAspectSeriesGenerator::RequestedBodies() const
{
    // A plain concatenation: a body named in both lists appears twice here, whereas
    // m_OrderedBodies holds it once.
    std::vector<SwissEphemeris::Body> bodies = m_InnerBodies;
    bodies.insert(bodies.end(), m_OuterBodies.begin(), m_OuterBodies.end());
    return bodies;
}

double GraphicAspectSeriesGenerator::BytesPerStep() const
{
    // Counts the pairs from the request lists instead of m_Pairs, so the estimate also works
    // before OnGenerationStarting has run. With 8-byte doubles, 10 pairs give 8 * (1 + 10) = 88
    // bytes a step.
    const std::size_t pairs = Factories::BodyPairsFactory::GetValidBodyPairs(
                                  *Ephemeris().EphemerisBodies(), m_InnerBodies, m_OuterBodies)
                                  .size();
    // The step's moment and each pair's cycle angle.
    return double(sizeof(double) * (1 + pairs));
}

void GraphicAspectSeriesGenerator::OnGenerationStarting()
{
    using Factories::BodyPairsFactory;
    const auto set = Ephemeris().EphemerisBodies();
    m_OrderedBodies
        = BodyPairsFactory::GetUniqueBodiesOrderedByAspectRank(*set, m_InnerBodies, m_OuterBodies);
    m_Pairs = BodyPairsFactory::GetValidBodyPairs(*set, m_InnerBodies, m_OuterBodies);
    // Resolves body numbers to positions once, so that steps index a vector instead of searching a
    // map. A pair whose body is missing from the ordered list makes at() throw here, before any
    // step is taken.
    std::unordered_map<std::int32_t, std::size_t> placeOf;
    for (std::size_t i = 0; i < m_OrderedBodies.size(); ++i)
        placeOf[m_OrderedBodies[i].Nbr()] = i;
    m_PairPlaces.clear();
    for (const auto &pair : m_Pairs)
        m_PairPlaces.emplace_back(placeOf.at(pair.First.Nbr()), placeOf.at(pair.Second.Nbr()));
    m_Longitudes.assign(m_OrderedBodies.size(), 0.0);
    const std::size_t capacity = PresizedSampleCount();
    m_JulianDays = {};
    m_JulianDays.reserve(capacity);
    // Room is reserved in each vector after the assign, since copies of an empty vector would not
    // carry a reserved capacity along.
    m_CycleAngles.assign(m_Pairs.size(), {});
    for (auto &angles : m_CycleAngles)
        angles.reserve(capacity);
}

void GraphicAspectSeriesGenerator::ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                                               Records::RecordList &)
{
    const double t = step.JulianDayNbr();
    m_JulianDays.push_back(t);
    // Each body is computed once per step, however many pairs it belongs to: 10 bodies forming 45
    // pairs take 10 position calls, not 90.
    for (std::size_t i = 0; i < m_OrderedBodies.size(); ++i)
        m_Longitudes[i]
            = Ephemeris().GetBodyPos(m_OrderedBodies[i].Nbr(), t, Location()).Longitude();
    for (std::size_t p = 0; p < m_Pairs.size(); ++p) {
        const auto [first, second] = m_PairPlaces[p];
        // The order of the pair matters. First at 10 and second at 350 give -340, which is
        // normalised to 20; swapped, they would give 340.
        m_CycleAngles[p].push_back(
            SwissEphemeris::ZodiacMath::Norm360(m_Longitudes[first] - m_Longitudes[second]));
    }
}

std::shared_ptr<Base::SteppingRecordGeneratorBase> GraphicAspectSeriesGenerator::NewBlockGenerator(
    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const
{
    return std::make_shared<GraphicAspectSeriesGenerator>(*this, std::move(ephemeris));
}

// Needs at least one block, all of this class, as the cast is unchecked. Places and longitudes are
// not taken over because BuildSeriesSet does not use them.
void GraphicAspectSeriesGenerator::JoinBlocks(
    const std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> &blocks)
{
    using Part = GraphicAspectSeriesGenerator;
    // Every block formed the same pairs from the same bodies.
    const auto &first = static_cast<const Part &>(*blocks.front());
    m_OrderedBodies = first.m_OrderedBodies;
    m_Pairs = first.m_Pairs;
    m_JulianDays = JoinBuffers<Part>(
        blocks, [](Part &part) -> std::vector<double> & { return part.m_JulianDays; });
    m_CycleAngles.assign(m_Pairs.size(), {});
    // Moments and angles are joined over the same block order, which keeps sample k of a pair at
    // moment k.
    for (std::size_t p = 0; p < m_Pairs.size(); ++p)
        m_CycleAngles[p] = JoinBuffers<Part>(
            blocks, [p](Part &part) -> std::vector<double> & { return part.m_CycleAngles[p]; });
}

GraphicAspectSeriesGenerator::SeriesResult GraphicAspectSeriesGenerator::BuildSeriesSet()
{
    std::vector<AspectPairSeries> series;
    series.reserve(m_Pairs.size());
    for (std::size_t p = 0; p < m_Pairs.size(); ++p)
        series.emplace_back(m_Pairs[p].First.Nbr(), m_Pairs[p].Second.Nbr(),
                            std::move(m_CycleAngles[p]));
    auto set = std::make_shared<const AspectSeriesSet>(std::move(m_JulianDays), std::move(series));
    ReleaseBuffers();
    return set;
}

// Drops the per-step data only; the requested lists, ordered bodies and pairs stay.
void GraphicAspectSeriesGenerator::ReleaseBuffers()
{
    m_JulianDays = {};
    m_CycleAngles = {};
    m_Longitudes = {};
}

} // namespace Qv::RecordGenerators
