#include "PresetBase.h"

namespace Qv::AppServices::Core::Presets {

PresetBase::PresetBase(const QString &name)
    : m_Name(name)
{ }

void PresetBase::SetName(const QString &name)
{
    if (OrdinalEquals(m_Name, name))
        return;
    m_Name = name;
    emit NameChanged();
    Announce("Name");
}

void PresetBase::SetIsDefault(bool isDefault)
{
    if (m_IsDefault == isDefault)
        return;
    m_IsDefault = isDefault;
    emit IsDefaultChanged();
    Announce("IsDefault");
}

void PresetBase::Announce(const char *propertyName)
{
    emit PropertyChanged(QString::fromLatin1(propertyName));
}

} // namespace Qv::AppServices::Core::Presets
