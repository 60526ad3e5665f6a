#pragma once

#include <Qv.Controls.Contracts/IPreset.h>

namespace Qv::AppServices::Core::Presets {

// Texts compared ordinally, a null text differing from an empty one.
inline bool OrdinalEquals(const QString &a, const QString &b)
{
    return a.isNull() == b.isNull() && a == b;
}

// The storage and change notification every preset kind shares: a name (null when missing) and
// the default flag. Setting a value equal to the current one announces nothing.
class PresetBase : public Controls::Contracts::IPreset
{
    Q_OBJECT

public:
    QString Name() const override { return m_Name; }
    void SetName(const QString &name) override;
    bool IsDefault() const override { return m_IsDefault; }
    void SetIsDefault(bool isDefault) override;

protected:
    explicit PresetBase(const QString &name);

    // Emits PropertyChanged(name); subclasses call it after their own signal.
    void Announce(Platform::PropertyName propertyName);

private:
    QString m_Name;
    bool m_IsDefault = false;
};

} // namespace Qv::AppServices::Core::Presets
