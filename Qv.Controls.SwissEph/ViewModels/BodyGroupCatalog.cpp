#include "BodyGroupCatalog.h"

#include <Qv.Library/EnumExtensions.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/BodyType.h>

namespace Qv::Controls::SwissEph::ViewModels {

using SwissEphemeris::BodyType;

QString BodyGroupCatalog::DisplayName(std::int32_t groupType)
{
    if (groupType == SelectableBodyGroup::OtherGroupType)
        return QStringLiteral("Other");
    switch (static_cast<BodyType>(groupType)) {
    case BodyType::DiurnalAngle:
        return QStringLiteral("Diurnal Angles");
    case BodyType::Planet:
        return QStringLiteral("Planets");
    case BodyType::LunarAxis:
        return QStringLiteral("Lunar Axis");
    case BodyType::Barycenter:
        return QStringLiteral("Barycenters");
    case BodyType::Asteroid:
        return QStringLiteral("Asteroids");
    case BodyType::Centaur:
        return QStringLiteral("Centaurs");
    case BodyType::Uranian:
        return QStringLiteral("Uranians");
    case BodyType::MeanLunarAxis:
        return QStringLiteral("Mean Lunar Axis");
    case BodyType::Undefined:
        break;
    }
    throw Platform::ArgumentOutOfRangeError(
        QStringLiteral("BodyType.")
            + Library::EnumExtensions::GetName(static_cast<BodyType>(groupType))
            + QStringLiteral(" has no group header in BodyGroupCatalog."),
        QStringLiteral("groupType"));
}

std::shared_ptr<SelectableBodyGroup> BodyGroupCatalog::CreateGroup(std::int32_t groupType,
                                                                   std::optional<bool> isExpanded)
{
    const bool expanded
        = isExpanded.value_or(groupType == static_cast<std::int32_t>(BodyType::Planet));
    return std::make_shared<SelectableBodyGroup>(groupType, DisplayName(groupType), expanded);
}

} // namespace Qv::Controls::SwissEph::ViewModels
