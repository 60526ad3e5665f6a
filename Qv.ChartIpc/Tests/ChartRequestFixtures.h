#pragma once

#include <Qv.ChartIpc/ChartRequestEnvelope.h>
#include <Qv.ChartIpc/TestSupport/ChartRequestSamples.h>

#include <QString>

#include <memory>
#include <vector>

namespace Qv::ChartIpc::Tests {

inline const SwissEphemeris::Body Sun(0, QStringLiteral("Sun"), QStringLiteral("Sun"),
                                      SwissEphemeris::BodyType::Planet, false);
inline const SwissEphemeris::Body Mars(4, QStringLiteral("Mars"), QStringLiteral("Mar"),
                                       SwissEphemeris::BodyType::Planet, true);

inline std::shared_ptr<const SwissEphemeris::Location> Greenwich()
{
    return std::make_shared<const SwissEphemeris::Location>(
        QStringLiteral("Greenwich"), QStringLiteral("Europe/London"), 51.4769, 0.0, 154.0);
}

// The request of an aspect study at Greenwich for 2024-03-05 13:30:00 UT, tropical,
// geocentric, ecliptic, with the Sun and Mars and the angles 0, 90 and 180.
inline ChartRequestEnvelope WorkedExample()
{
    using namespace SwissEphemeris;
    const ChartContracts::MundaneChartParams params(
        Platform::DateTime(2024, 3, 5, 13, 30), Greenwich(), ZodiacSystem::Tropical,
        CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, DateTimeUTC(2024, 3, 5, 13, 30, 0));
    return ChartRequestEnvelope::For(OpenMundaneChartRequest(
        params, std::make_shared<const std::vector<Body>>(std::vector<Body>{Sun, Mars}),
        std::make_shared<const std::vector<double>>(std::vector<double>{0, 90, 180}),
        std::nullopt));
}

inline const char *const WorkedExampleText = TestSupport::WorkedExampleChartRequest;

} // namespace Qv::ChartIpc::Tests
