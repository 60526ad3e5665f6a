#pragma once

#include <Qv.SwissEphemeris/Body.h>

#include <vector>

namespace Qv::RecordGenerators::Factories {

// Two bodies of an aspect study: First from the inner list, Second from the outer list.
struct BodyPair
{
    SwissEphemeris::Body First;
    SwissEphemeris::Body Second;

    friend bool operator==(const BodyPair &, const BodyPair &) = default;
};

using BodyPairList = std::vector<BodyPair>;

} // namespace Qv::RecordGenerators::Factories
