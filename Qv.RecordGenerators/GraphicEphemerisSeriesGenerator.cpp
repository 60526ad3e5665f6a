/*
 * Samples the position of each requested body at each step and delivers the values as one series
 * per body over a shared list of moments. GetSeriesAsync stores the bodies and starts the run,
 * OnGenerationStarting prepares four buffers per body, and ProcessStep appends to them. Blocks of
 * a split run are merged by JoinBlocks before BuildSeriesSet moves the buffers out. Throughout,
 * entry i of m_BodyBuffers belongs to entry i of m_Bodies.
 */
#include "GraphicEphemerisSeriesGenerator.h"

namespace Qv::RecordGenerators {

GraphicEphemerisSeriesGenerator::GraphicEphemerisSeriesGenerator(
    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris, const SwissEphemeris::Location *location,
    const Platform::DateTime &start, const Platform::DateTime &end,
    SwissEphemeris::CoordinateOrigin coordinateOrigin)
    : SeriesGeneratorBase(std::move(ephemeris), location, start, end, coordinateOrigin)
{ }

// The block takes over the body list but none of the samples, so it collects into buffers of its
// own.
GraphicEphemerisSeriesGenerator::GraphicEphemerisSeriesGenerator(
    const GraphicEphemerisSeriesGenerator &run,
    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
    : SeriesGeneratorBase(run, std::move(ephemeris))
    , m_Bodies(run.m_Bodies)
{ }

QFuture<std::shared_ptr<const EphemerisSeriesSet>> GraphicEphemerisSeriesGenerator::GetSeriesAsync(
    std::vector<SwissEphemeris::Body> bodies, std::int32_t interval, SwissEphemeris::TimeUnit unit,
    Base::ProgressReporter progress, std::stop_token cancellation)
{
    // Stored first, since the size estimate, the buffer setup and the steps all read m_Bodies.
    m_Bodies = std::move(bodies);
    return RunSeriesAsync(interval, unit, std::move(progress), cancellation);
}

double GraphicEphemerisSeriesGenerator::BytesPerStep() const
{
    // The step's moment, and four values of each body.
    constexpr std::size_t valuesPerBody = 4;
    // With 8-byte doubles, 10 bodies give 8 * (1 + 4 * 10) = 328 bytes a step.
    return double(sizeof(double) * (1 + valuesPerBody * m_Bodies.size()));
}

void GraphicEphemerisSeriesGenerator::OnGenerationStarting()
{
    const std::size_t capacity = PresizedSampleCount();
    m_JulianDays = {};
    m_JulianDays.reserve(capacity);
    // Rebuilding the list discards samples of an earlier run and gives one entry per requested
    // body; a body listed twice gets two entries.
    m_BodyBuffers.assign(m_Bodies.size(), {});
    for (BodyBuffers &buffers : m_BodyBuffers) {
        buffers.Longitudes.reserve(capacity);
        buffers.Latitudes.reserve(capacity);
        buffers.Distances.reserve(capacity);
        buffers.Speeds.reserve(capacity);
    }
}

void GraphicEphemerisSeriesGenerator::ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                                                  Records::RecordList &)
{
    const double t = step.JulianDayNbr();
    m_JulianDays.push_back(t);
    // One position call supplies all four values, so they describe the same instant. Each buffer
    // gains exactly one value per completed step and stays as long as m_JulianDays.
    for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
        const auto position = Ephemeris().GetBodyPos(m_Bodies[i].Nbr(), t, Location());
        BodyBuffers &buffers = m_BodyBuffers[i];
        buffers.Longitudes.push_back(position.Longitude());
        buffers.Latitudes.push_back(position.Latitude());
        buffers.Distances.push_back(position.Distance());
        buffers.Speeds.push_back(position.LongitudeSpeed());
    }
}

std::shared_ptr<Base::SteppingRecordGeneratorBase>
GraphicEphemerisSeriesGenerator::NewBlockGenerator(
    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const
{
    return std::make_shared<GraphicEphemerisSeriesGenerator>(*this, std::move(ephemeris));
}

// The blocks must be of this class and hold the same bodies in the same order, because buffers are
// matched by index. The run's own m_Bodies, set by GetSeriesAsync, gives the count.
void GraphicEphemerisSeriesGenerator::JoinBlocks(
    const std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> &blocks)
{
    using Part = GraphicEphemerisSeriesGenerator;
    m_JulianDays = JoinBuffers<Part>(
        blocks, [](Part &part) -> std::vector<double> & { return part.m_JulianDays; });
    m_BodyBuffers.assign(m_Bodies.size(), {});
    for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
        // Walks the four buffers through pointers to members, so one join serves them all. A value
        // added to BodyBuffers must be listed here too, or it would stay empty after a split run.
        for (std::vector<double> BodyBuffers::*values :
             {&BodyBuffers::Longitudes, &BodyBuffers::Latitudes, &BodyBuffers::Distances,
              &BodyBuffers::Speeds}) {
            m_BodyBuffers[i].*values
                = JoinBuffers<Part>(blocks, [i, values](Part &part) -> std::vector<double> & {
                      return part.m_BodyBuffers[i].*values;
                  });
        }
    }
}

GraphicEphemerisSeriesGenerator::SeriesResult GraphicEphemerisSeriesGenerator::BuildSeriesSet()
{
    std::vector<EphemerisBodySeries> series;
    series.reserve(m_Bodies.size());
    for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
        BodyBuffers &buffers = m_BodyBuffers[i];
        // The buffers are moved from, so the samples cannot be read from m_BodyBuffers afterwards.
        series.emplace_back(m_Bodies[i].Nbr(), std::move(buffers.Longitudes),
                            std::move(buffers.Latitudes), std::move(buffers.Distances),
                            std::move(buffers.Speeds));
    }
    auto set
        = std::make_shared<const EphemerisSeriesSet>(std::move(m_JulianDays), std::move(series));
    ReleaseBuffers();
    return set;
}

// Leaves m_Bodies in place, so the request outlives its samples.
void GraphicEphemerisSeriesGenerator::ReleaseBuffers()
{
    m_JulianDays = {};
    m_BodyBuffers = {};
}

} // namespace Qv::RecordGenerators
