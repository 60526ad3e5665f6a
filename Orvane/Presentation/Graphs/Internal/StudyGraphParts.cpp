#include "StudyGraphParts.h"

#include "../GraphTimeAxisFactory.h"

namespace Orvane::Presentation::Graphs::Internal {

void AddBodyNames(BodyNames &names, const std::vector<Qv::SwissEphemeris::Body> &bodies)
{
    for (const auto &body : bodies)
        names.insert(body.Nbr(), body.Name());
}

QString BodyLabel(std::int32_t bodyNbr, const BodyNames &names)
{
    const auto found = names.constFind(bodyNbr);
    return found != names.constEnd() ? *found : QStringLiteral("Body ") + QString::number(bodyNbr);
}

Qv::Controls::Graphs::TimeAxisDefinition
StudyTimeAxis(const Qv::RecordGenerators::Studies::RecordGeneratorStudy &study,
              std::span<const double> julianDays)
{
    return GraphTimeAxisFactory::Create(julianDays, study.StartDateTime(), study.StartTime(),
                                        study.EndDateTime(), study.Location(), study.TimeUnit());
}

} // namespace Orvane::Presentation::Graphs::Internal
