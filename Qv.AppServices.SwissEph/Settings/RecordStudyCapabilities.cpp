#include "RecordStudyCapabilities.h"

namespace Qv::AppServices::SwissEph::Settings {

QString RecordStudyCapabilities::ToString() const
{
    const auto text = [](bool b) {
        return b ? QStringLiteral("True") : QStringLiteral("False");
    };
    return QStringLiteral("RecordStudyCapabilities { AllowSubHourTimeUnits = %1, "
                          "IncludeDiurnalAngles = %2 }")
        .arg(text(AllowSubHourTimeUnits), text(IncludeDiurnalAngles));
}

} // namespace Qv::AppServices::SwissEph::Settings
