/*
 * Changes a preset's name and default flag, storing the new value first so that handlers of the
 * two signals that follow, the specific one and then PropertyChanged, already read it.
 */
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
    Announce(NameProperty);
}

void PresetBase::SetIsDefault(bool isDefault)
{
    if (m_IsDefault == isDefault)
        return;
    m_IsDefault = isDefault;
    emit IsDefaultChanged();
    Announce(IsDefaultProperty);
}

void PresetBase::Announce(Platform::PropertyName propertyName)
{
    emit PropertyChanged(propertyName);
}

} // namespace Qv::AppServices::Core::Presets
