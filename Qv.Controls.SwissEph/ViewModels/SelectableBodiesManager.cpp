#include "SelectableBodiesManager.h"

#include <algorithm>

namespace Qv::Controls::SwissEph::ViewModels {

namespace {

void SelectFirst(SelectableBodyList &items, std::int32_t nbr)
{
    for (const auto &item : items) {
        if (item->Body().Nbr() == nbr) {
            item->SetIsSelected(true);
            return;
        }
    }
}

bool Contains(const std::vector<std::int32_t> &numbers, std::int32_t nbr)
{
    return std::find(numbers.begin(), numbers.end(), nbr) != numbers.end();
}

} // namespace

void SelectableBodiesManager::PopulateSelectableBodies(
    SelectableBodyList &items, const std::vector<SwissEphemeris::Body> &bodies)
{
    const std::vector<std::int32_t> noted = SelectedNumbers(items);
    items.Clear();
    std::vector<std::shared_ptr<SelectableBody>> offered;
    offered.reserve(bodies.size());
    for (const SwissEphemeris::Body &body : bodies)
        offered.push_back(std::make_shared<SelectableBody>(body, Contains(noted, body.Nbr())));
    items.AddRange(std::move(offered));
    if (Contains(noted, SunNbr))
        SelectFirst(items, EarthNbr);
    else if (Contains(noted, EarthNbr))
        SelectFirst(items, SunNbr);
}

void SelectableBodiesManager::AssignBodySelections(
    const std::vector<SwissEphemeris::Body> &modelBodies, SelectableBodyList &items)
{
    for (const SwissEphemeris::Body &body : modelBodies)
        SelectFirst(items, body.Nbr());
}

void SelectableBodiesManager::UpdateSelectedBodies(const SelectableBodyList &items,
                                                   std::vector<SwissEphemeris::Body> &modelBodies)
{
    modelBodies.clear();
    for (const auto &item : items) {
        if (item->IsSelected())
            modelBodies.push_back(item->Body());
    }
}

std::vector<std::int32_t> SelectableBodiesManager::SelectedNumbers(const SelectableBodyList &items)
{
    std::vector<std::int32_t> numbers;
    for (const auto &item : items) {
        if (item->IsSelected())
            numbers.push_back(item->Body().Nbr());
    }
    return numbers;
}

} // namespace Qv::Controls::SwissEph::ViewModels
