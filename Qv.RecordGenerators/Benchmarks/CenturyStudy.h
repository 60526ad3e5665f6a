#pragma once

// The study of the speed targets, shared by the benchmarks and the bench programs: the daily
// table of CenturyTableSpan.h (over fewer years when asked), in the ecliptic, geocentric and
// tropical, for a place in London.

#include "CenturyTableSpan.h"

#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>

#include <memory>

namespace CenturyStudy {

inline std::unique_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> Make(int years = Years)
{
    using namespace Qv::SwissEphemeris;
    auto study = std::make_unique<Qv::RecordGenerators::Studies::EphemeridesStudy>(
        QStringLiteral("Century"),
        std::make_shared<Location>(QStringLiteral("Greenwich"), QStringLiteral("Europe/London"),
                                   51.48, 0.0, 150.0),
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic,
        Qv::Platform::DateTime(StartYear, 1, 1), Qv::Platform::DateTime(StartYear + years, 1, 1));
    const GeoEphemerisBodies bodies;
    for (int nbr : BodyNumbers)
        study->Bodies().push_back(bodies.GetBody(nbr));
    study->SetMetrics({EphemerisMetric::Longitude, EphemerisMetric::SignPosition,
                       EphemerisMetric::Latitude, EphemerisMetric::Distance,
                       EphemerisMetric::Speed});
    return study;
}

} // namespace CenturyStudy
