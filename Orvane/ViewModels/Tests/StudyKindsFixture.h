#pragma once

#include "Graphs/GraphTestDoubles.h"

#include <Qv.Controls.SwissEph/TestSupport/StudyServicesFakes.h>
#include <Qv.Controls.SwissEph/ViewModels/BodySelectionFacet.h>
#include <Qv.Platform/DateTime.h>
#include <Qv.RecordGenerators/EphemerisSeriesSet.h>
#include <Qv.SwissEphemeris/Location.h>

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Orvane::ViewModels::Tests {

enum : int { Sun = 0, Moon = 1, Mars = 4 };

inline std::shared_ptr<Qv::SwissEphemeris::Location> NewYork()
{
    return std::make_shared<Qv::SwissEphemeris::Location>(QStringLiteral("New York, NY"),
                                                          QStringLiteral("America/New_York"),
                                                          40.71278, -74.00597, 33.0);
}

// A study model of a year in New York, geocentric and tropical.
template<typename Model>
std::shared_ptr<Model> NewModel(Qv::SwissEphemeris::ReferencePlane plane
                                = Qv::SwissEphemeris::ReferencePlane::Ecliptic)
{
    return std::make_shared<Model>(
        QStringLiteral("Study"), NewYork(), Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric, plane, Qv::Platform::DateTime(2024, 1, 1),
        Qv::Platform::DateTime(2025, 1, 1));
}

// The bodies of the model's body set with these numbers, in this order.
template<typename Model>
std::vector<Qv::SwissEphemeris::Body> BodiesOf(const Model &model,
                                               std::initializer_list<int> numbers)
{
    std::vector<Qv::SwissEphemeris::Body> bodies;
    for (int n : numbers)
        bodies.push_back(model.EphemerisBodies()->GetBody(n));
    return bodies;
}

// Ticks exactly the offered bodies with these numbers, through the checklist.
inline void TickOnly(Qv::Controls::SwissEph::ViewModels::BodySelectionFacet &facet,
                     const std::vector<int> &numbers)
{
    for (const auto &item : *facet.Items())
        item->SetIsSelected(std::find(numbers.begin(), numbers.end(), item->Body().Nbr())
                            != numbers.end());
}

// Daily samples from 2024-01-01 for the bodies, every value the body's number.
inline std::shared_ptr<const Qv::RecordGenerators::EphemerisSeriesSet>
DailySeries(std::size_t samples, std::initializer_list<int> bodies)
{
    std::vector<double> days(samples);
    for (std::size_t i = 0; i < samples; ++i)
        days[i] = 2460310.5 + double(i);
    std::vector<Qv::RecordGenerators::EphemerisBodySeries> series;
    for (int n : bodies) {
        const std::vector<double> values(samples, double(n));
        series.emplace_back(n, values, values, values, values);
    }
    return std::make_shared<const Qv::RecordGenerators::EphemerisSeriesSet>(std::move(days),
                                                                            std::move(series));
}

// The ambient services the graph needs and the services of a study view model, with the
// property announcements of one study recorded by name.
struct StudyKindsFixture
{
    AmbientContainer Ambient;
    Qv::TestSupport::StudyServicesFakes Fakes;
    QStringList Changes;

    void Record(Qv::Platform::ObservableObject &study)
    {
        QObject::connect(&study, &Qv::Platform::ObservableObject::PropertyChanged, &study,
                         [this](const QString &name) { Changes << name; });
    }
    QStringList TakeChanges()
    {
        QStringList taken = Changes;
        Changes.clear();
        return taken;
    }
};

} // namespace Orvane::ViewModels::Tests
