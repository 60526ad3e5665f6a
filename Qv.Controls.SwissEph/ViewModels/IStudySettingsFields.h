#pragma once

#include "EnumChoiceFacet.h"

#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.Platform/PropertyName.h>
#include <Qv.Platform/TimeSpan.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/TimeUnit.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <cstdint>
#include <memory>

namespace Qv::Controls::SwissEph::ViewModels {

// The nine settings a study is made from (location, zodiac, origin, plane, span and step), as the
// settings fields edit them: a study's own, or the defaults new studies take. Each change is
// announced by the property's name.
class IStudySettingsFields
{
public:
    using LocationPtr = std::shared_ptr<SwissEphemeris::Location>;

    static constexpr Platform::PropertyName SelectedLocationProperty{u"SelectedLocation"};
    static constexpr Platform::PropertyName StartDateTimeProperty{u"StartDateTime"};
    static constexpr Platform::PropertyName StartTimeProperty{u"StartTime"};
    static constexpr Platform::PropertyName EndDateTimeProperty{u"EndDateTime"};
    static constexpr Platform::PropertyName IntervalProperty{u"Interval"};

    virtual ~IStudySettingsFields() = default;

    virtual Platform::ObservableList<LocationPtr> *Locations() const = 0;
    virtual LocationPtr SelectedLocation() const = 0;
    virtual void SetSelectedLocation(LocationPtr location) = 0;
    virtual EnumChoiceFacet<SwissEphemeris::ZodiacSystem> *ZodiacSystemChoice() const = 0;
    virtual EnumChoiceFacet<SwissEphemeris::CoordinateOrigin> *CoordinateOriginChoice() const = 0;
    virtual EnumChoiceFacet<SwissEphemeris::ReferencePlane> *ReferencePlaneChoice() const = 0;
    virtual Platform::DateTime StartDateTime() const = 0;
    virtual void SetStartDateTime(const Platform::DateTime &value) = 0;
    virtual Platform::TimeSpan StartTime() const = 0;
    virtual void SetStartTime(Platform::TimeSpan value) = 0;
    virtual Platform::DateTime EndDateTime() const = 0;
    virtual void SetEndDateTime(const Platform::DateTime &value) = 0;
    virtual std::int32_t Interval() const = 0;
    virtual void SetInterval(std::int32_t value) = 0;
    virtual EnumChoiceFacet<SwissEphemeris::TimeUnit> *TimeUnitChoice() const = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
