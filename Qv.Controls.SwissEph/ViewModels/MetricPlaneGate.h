#pragma once

#include "SelectableEphemerisMetric.h"

#include <Qv.RecordGenerators/Records/RecordMetric.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>

#include <memory>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// When the records cannot carry sign positions in the chosen plane, Sign Position becomes
// unavailable and unticked, and Longitude (Right Ascension) is held ticked in its place if the
// user chose Sign Position; what the user chose is remembered and comes back with the plane.
class MetricPlaneGate final
{
public:
    MetricPlaneGate() = delete;

    using MetricList = std::vector<std::shared_ptr<SelectableEphemerisMetric>>;

    // columns: the column descriptions the study's record factory gives for its current settings.
    static void Apply(const MetricList &metrics,
                      const std::vector<RecordGenerators::Records::RecordMetric> &columns,
                      SwissEphemeris::ReferencePlane referencePlane);
    // The user's choice: the remembered one while held, else the tick.
    static bool ChosenSelection(const ISelectableMetric &metric);
    static std::shared_ptr<SelectableEphemerisMetric> Find(const MetricList &metrics,
                                                           SwissEphemeris::EphemerisMetric metric);
};

} // namespace Qv::Controls::SwissEph::ViewModels
