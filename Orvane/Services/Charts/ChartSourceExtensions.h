#pragma once

#include <Qv.ChartContracts/ChartSourceBodies.h>
#include <Qv.ChartContracts/MundaneChartParams.h>
#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/Body.h>

#include <memory>
#include <vector>

namespace Orvane::Services::Charts {

// What the study view models implement IMundaneChartSource with. Written against what they offer
// (an ephemeris study view model's Location, ZodiacSystem, CoordinateOrigin and ReferencePlane;
// a body-selection facet's Items, each with IsSelected and Body), so any type with that shape
// fits.
class ChartSourceExtensions final
{
public:
    ChartSourceExtensions() = delete;

    // The study's place, zodiac, origin and plane at that wall-clock moment; no Universal Time
    // moment (the request builder adds it).
    template<typename StudyViewModel>
    static Qv::ChartContracts::MundaneChartParams
    ToMundaneChartParams(const StudyViewModel &viewModel,
                         const Qv::Platform::DateTime &localDateTime)
    {
        return Qv::ChartContracts::MundaneChartParams(
            localDateTime, viewModel.Location(), viewModel.ZodiacSystem(),
            viewModel.CoordinateOrigin(), viewModel.ReferencePlane());
    }

    // The ticked bodies of the facets in facet order, then item order; a body ticked in more
    // than one facet comes once, at its first place.
    template<typename... Facets>
    static std::vector<Qv::SwissEphemeris::Body> SelectedChartBodies(const Facets &...facets)
    {
        const std::vector<std::vector<Qv::SwissEphemeris::Body>> selections{Selected(facets)...};
        return Qv::ChartContracts::ChartSourceBodies::Union(selections);
    }

private:
    template<typename T>
    static const T &Deref(const T &value)
    {
        return value;
    }
    template<typename T>
    static const T &Deref(T *value)
    {
        return *value;
    }
    template<typename T>
    static const T &Deref(const std::shared_ptr<T> &value)
    {
        return *value;
    }

    template<typename Facet>
    static std::vector<Qv::SwissEphemeris::Body> Selected(const Facet &facet)
    {
        std::vector<Qv::SwissEphemeris::Body> bodies;
        for (const auto &entry : Deref(Deref(facet).Items())) {
            const auto &item = Deref(entry);
            if (item.IsSelected())
                bodies.push_back(item.Body());
        }
        return bodies;
    }
};

} // namespace Orvane::Services::Charts
