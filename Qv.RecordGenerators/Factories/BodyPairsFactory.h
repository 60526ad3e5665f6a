#pragma once

#include "BodyPair.h"

#include <Qv.SwissEphemeris/EphemerisBodies.h>

#include <vector>

namespace Qv::RecordGenerators::Factories {

// The bodies and pairs of an aspect study, oriented by the set's aspect ranks.
class BodyPairsFactory final
{
public:
    BodyPairsFactory() = delete;

    // The distinct bodies of both lists (first occurrence kept), sorted by aspect rank; a body
    // without a statistics row ranks 0 and comes first.
    static std::vector<SwissEphemeris::Body>
    GetUniqueBodiesOrderedByAspectRank(const SwissEphemeris::EphemerisBodies &set,
                                       const std::vector<SwissEphemeris::Body> &first,
                                       const std::vector<SwissEphemeris::Body> &second);
    // Every (a, b) of first × second, in list order, with different numbers and a ranking
    // strictly before b.
    static BodyPairList GetValidBodyPairs(const SwissEphemeris::EphemerisBodies &set,
                                          const std::vector<SwissEphemeris::Body> &first,
                                          const std::vector<SwissEphemeris::Body> &second);
};

} // namespace Qv::RecordGenerators::Factories
