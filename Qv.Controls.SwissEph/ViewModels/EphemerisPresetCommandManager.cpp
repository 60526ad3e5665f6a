#include "EphemerisPresetCommandManager.h"

#include "ILockable.h"

namespace Qv::Controls::SwissEph::ViewModels {

EphemerisPresetCommandManager::EphemerisPresetCommandManager(
    std::shared_ptr<Contracts::IPresetManager<Preset>> presetManager,
    std::shared_ptr<AppServices::Core::IStudyDialogService> studyDialogService,
    IEphemerisPresetTarget &target)
    : PresetCommandManagerBase(std::move(presetManager), std::move(studyDialogService))
    , m_Target(target)
{ }

bool EphemerisPresetCommandManager::IsLocked() const
{
    const auto *lockable = dynamic_cast<const ILockable *>(&m_Target);
    return lockable && lockable->IsLocked();
}

EphemerisPresetCommandManager::PresetPtr
EphemerisPresetCommandManager::CapturePreset(const QString &name)
{
    return std::make_shared<Preset>(name, m_Target.Location(), m_Target.ZodiacSystem(),
                                    m_Target.CoordinateOrigin(), m_Target.ReferencePlane());
}

void EphemerisPresetCommandManager::ApplyPreset(const Preset &preset)
{
    m_Target.ApplyEphemerisPreset(preset);
}

} // namespace Qv::Controls::SwissEph::ViewModels
