#include "StudyTypeToGeometryConverter.h"

#include <Qv.Controls.Core/ConventionDataTemplateSelector.h>
#include <Qv.Controls.SwissEph/ViewModels/StudyViewModel.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoreApplication>

namespace Qv::AppShell::Views::ValueConverters {

using Platform::Widgets::ThemeRegistry;

std::optional<QPainterPath> StudyTypeToGeometryConverter::Convert(const QObject *value,
                                                                  const ThemeRegistry *registry)
{
    if (!QCoreApplication::instance()
        || !qobject_cast<const Controls::SwissEph::ViewModels::StudyViewModel *>(value))
        return std::nullopt;
    return GetResource(KeyOf(value), registry ? *registry : ThemeRegistry::Current());
}

QString StudyTypeToGeometryConverter::KeyOf(const QObject *value)
{
    QString name = Controls::Core::ConventionDataTemplateSelector::ShortTypeName(value);
    name.remove(QStringLiteral("ViewModel"), Qt::CaseSensitive);
    return name + QStringLiteral("Geometry");
}

QPainterPath StudyTypeToGeometryConverter::GetResource(const QString &key,
                                                       const ThemeRegistry &registry)
{
    const QVariant found = registry.Find(key, registry.Variant());
    if (!found.isValid())
        throw Platform::KeyNotFoundError(
            QStringLiteral("Resource with key '%1' not found.").arg(key));
    if (found.metaType() != QMetaType::fromType<QPainterPath>())
        throw Platform::InvalidCastError(
            QStringLiteral("Resource with key '%1' is not a StreamGeometry.").arg(key));
    return found.value<QPainterPath>();
}

} // namespace Qv::AppShell::Views::ValueConverters
