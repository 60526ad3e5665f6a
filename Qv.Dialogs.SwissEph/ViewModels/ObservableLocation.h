#pragma once

#include "ObservableGeoItem.h"

#include <Qv.SwissEphemeris/Location.h>

namespace Qv::Dialogs::SwissEph::ViewModels {

// A location as a row of the locations editor.
class ObservableLocation final : public ObservableGeoItem
{
    Q_OBJECT

public:
    // A blank row at latitude and longitude 0, in the zone found there.
    explicit ObservableLocation(std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup,
                                QObject *parent = nullptr);
    // The location's five values, copied unchanged.
    ObservableLocation(const SwissEphemeris::Location &location,
                       std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup,
                       QObject *parent = nullptr);
};

} // namespace Qv::Dialogs::SwissEph::ViewModels
