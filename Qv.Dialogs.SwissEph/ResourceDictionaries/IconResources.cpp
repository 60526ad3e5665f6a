#include "IconResources.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Dialogs::SwissEph::ResourceDictionaries {

const QString IconResources::LocationGeometry = QStringLiteral("LocationGeometry");
const QString IconResources::BirthGeometry = QStringLiteral("BirthGeometry");

namespace {

// A pin: a round head narrowing to its point, with a round hole.
constexpr const char *LocationData = "M12 1A7.5 7.5 0 0 1 19.5 8.5C19.5 13 15 17.5 12 23"
                                     "C9 17.5 4.5 13 4.5 8.5A7.5 7.5 0 0 1 12 1Z"
                                     "M12 5.5A3 3 0 1 0 12 11.5A3 3 0 1 0 12 5.5Z";
// A five-pointed star.
constexpr const char *BirthData = "M12 1.5L14.7 8.78L22.46 9.1L16.37 13.92L18.47 21.4L12 17.1"
                                  "L5.53 21.4L7.63 13.92L1.54 9.1L9.3 8.78Z";

} // namespace

void IconResources::Register(Platform::Widgets::ThemeRegistry &registry)
{
    if (!registry.HasGeometry(LocationGeometry))
        registry.DefineGeometry(LocationGeometry, QString::fromLatin1(LocationData));
    if (!registry.HasGeometry(BirthGeometry))
        registry.DefineGeometry(BirthGeometry, QString::fromLatin1(BirthData));
}

} // namespace Qv::Dialogs::SwissEph::ResourceDictionaries
