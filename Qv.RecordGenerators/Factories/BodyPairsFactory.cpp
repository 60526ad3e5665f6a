/*
 * Prepares the two inputs of an aspect study's columns: the distinct bodies and the pairs to
 * compare. Both methods take their order from the set's aspect ranks, and neither keeps state
 * between calls.
 */
#include "BodyPairsFactory.h"

#include <algorithm>
#include <unordered_set>

namespace Qv::RecordGenerators::Factories {

using SwissEphemeris::Body;

std::vector<Body>
BodyPairsFactory::GetUniqueBodiesOrderedByAspectRank(const SwissEphemeris::EphemerisBodies &set,
                                                     const std::vector<Body> &first,
                                                     const std::vector<Body> &second)
{
    std::vector<Body> bodies;
    bodies.reserve(first.size() + second.size());
    std::unordered_set<std::int32_t> seen;
    for (const auto *list : {&first, &second}) {
        for (const Body &body : *list) {
            // Identity is the body number alone; insert reports false for a number already seen in
            // either list.
            if (seen.insert(body.Nbr()).second)
                bodies.push_back(body);
        }
    }
    // Stable, so bodies of equal rank (only those without a row) keep their list order.
    std::stable_sort(bodies.begin(), bodies.end(), [&set](const Body &a, const Body &b) {
        return set.AspectRank(a.Nbr()) < set.AspectRank(b.Nbr());
    });
    return bodies;
}

BodyPairList BodyPairsFactory::GetValidBodyPairs(const SwissEphemeris::EphemerisBodies &set,
                                                 const std::vector<Body> &first,
                                                 const std::vector<Body> &second)
{
    BodyPairList pairs;
    for (const Body &a : first) {
        const std::int32_t rankA = set.AspectRank(a.Nbr());
        for (const Body &b : second) {
            // The strict comparison lets two bodies present in both lists pair in one direction
            // only, and bodies of equal rank not at all. A body repeated within a list repeats its
            // pairs.
            if (a.Nbr() != b.Nbr() && rankA < set.AspectRank(b.Nbr()))
                pairs.push_back({a, b});
        }
    }
    return pairs;
}

} // namespace Qv::RecordGenerators::Factories
