#include "ConventionDataTemplateSelector.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TypeName.h>

#include <QMetaObject>

#include <typeinfo>

namespace Qv::Controls::Core {

namespace {

QString WithoutNamespace(const QString &name)
{
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

} // namespace

QString ConventionDataTemplateSelector::ShortTypeName(const QObject *object)
{
    return WithoutNamespace(QString::fromLatin1(object->metaObject()->className()));
}

QString ConventionDataTemplateSelector::TemplateKeyOf(const QObject *data) const
{
    QString name = ShortTypeName(data);
    if (!m_ViewModelSuffix.isEmpty() && name.endsWith(m_ViewModelSuffix))
        name.chop(m_ViewModelSuffix.size());
    return name + m_TemplateKeySuffix;
}

QWidget *ConventionDataTemplateSelector::Build(QObject *data, QWidget *parent) const
{
    if (!data)
        return nullptr;
    const QString key = TemplateKeyOf(data);
    const auto found = m_Templates.constFind(key);
    if (found == m_Templates.constEnd() || !*found)
        throw Platform::KeyNotFoundError(
            QStringLiteral("No data template named '") + key
            + QStringLiteral("' is registered for view model type '") + ShortTypeName(data)
            + QStringLiteral("'. Add a DataTemplate with that key to the ")
            + WithoutNamespace(Platform::DemangledName(typeid(*this)))
            + QStringLiteral(" in the XAML resources."));
    return (*found)(data, parent);
}

} // namespace Qv::Controls::Core
