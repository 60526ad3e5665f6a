#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

class QObject;

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::AppShell::Views::ValueConverters {

// The study-kind icon of a study view model, found by its type name: every "ViewModel" taken
// out of the short name, then "Geometry" ("EphemeridesStudyViewModel" gives
// "EphemeridesStudyGeometry").
class StudyTypeToGeometryConverter final
{
public:
    // Nothing for a value that is no study view model, or without an application.
    static std::optional<QPainterPath>
    Convert(const QObject *value, const Platform::Widgets::ThemeRegistry *registry = nullptr);
    // The key the value's icon is looked up by.
    static QString KeyOf(const QObject *value);
    // KeyNotFoundError "Resource with key '<key>' not found." for a key the registry lacks;
    // InvalidCastError "Resource with key '<key>' is not a StreamGeometry." for another kind.
    static QPainterPath GetResource(const QString &key,
                                    const Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::AppShell::Views::ValueConverters
