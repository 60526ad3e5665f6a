#pragma once

#include <Qv.SwissEphemeris/Body.h>
#include <Qv.SwissEphemeris/BodyPosition.h>

#include <QString>

#include <vector>

namespace Qv::RecordGenerators::Factories {

// A body and its position at one step.
struct BodyPositionEntry
{
    SwissEphemeris::Body Body;
    SwissEphemeris::BodyPosition Position;
};

using BodyPositionList = std::vector<BodyPositionEntry>;

// The values of one body pair at one step; the angles are unsettled.
struct AspectValues
{
    QString PhaseText;
    double CycleAngle = 0.0;
    double Separation = 0.0;
    SwissEphemeris::Body First;
    SwissEphemeris::Body Second;
};

using AspectValuesList = std::vector<AspectValues>;

} // namespace Qv::RecordGenerators::Factories
