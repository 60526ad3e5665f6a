/*
 * Wraps presets as shared_ptr<IPreset>, the type PresetFromCommandParameter falls back to.
 */
#include "IPreset.h"

namespace Qv::Controls::Contracts {

IPreset::IPreset(QObject *parent)
    : QObject(parent)
{ }

QVariant ToCommandParameter(std::shared_ptr<IPreset> preset)
{
    return QVariant::fromValue(std::move(preset));
}

} // namespace Qv::Controls::Contracts
