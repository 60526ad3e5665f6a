#pragma once

#include "IEphemerisStudySettingsViewModel.h"

#include <utility>

namespace Qv::Controls::SwissEph::ViewModels {

// A record study view model (Base) as the settings and date-range panels bind it: every member
// of the settings contract is the study's own.
template<typename Base>
class StudySettingsContract : public Base, public virtual IEphemerisStudySettingsViewModel
{
public:
    using Base::Base;
    using EphemerisPreset = IEphemerisStudySettingsViewModel::EphemerisPreset;

    bool IsLocked() const override { return Base::IsLocked(); }
    typename Base::LocationList *Locations() const override { return Base::Locations(); }
    typename Base::LocationPtr Location() const override { return Base::Location(); }
    typename Base::LocationPtr SelectedLocation() const override
    {
        return Base::SelectedLocation();
    }
    void SetSelectedLocation(typename Base::LocationPtr location) override
    {
        Base::SetSelectedLocation(std::move(location));
    }
    const std::shared_ptr<Contracts::IPresetManager<EphemerisPreset>> &
    EphemerisPresetManager() const override
    {
        return Base::EphemerisPresetManager();
    }
    AppServices::Core::Presets::PresetCommandSet<EphemerisPreset> *
    EphemerisPresetCommands() const override
    {
        return Base::EphemerisPresetCommands();
    }
    EnumChoiceFacet<SwissEphemeris::ZodiacSystem> *ZodiacSystemChoice() const override
    {
        return Base::ZodiacSystemChoice();
    }
    EnumChoiceFacet<SwissEphemeris::CoordinateOrigin> *CoordinateOriginChoice() const override
    {
        return Base::CoordinateOriginChoice();
    }
    EnumChoiceFacet<SwissEphemeris::ReferencePlane> *ReferencePlaneChoice() const override
    {
        return Base::ReferencePlaneChoice();
    }
    Platform::DateTime StartDateTime() const override { return Base::StartDateTime(); }
    void SetStartDateTime(const Platform::DateTime &value) override
    {
        Base::SetStartDateTime(value);
    }
    Platform::TimeSpan StartTime() const override { return Base::StartTime(); }
    void SetStartTime(Platform::TimeSpan value) override { Base::SetStartTime(value); }
    Platform::DateTime EndDateTime() const override { return Base::EndDateTime(); }
    void SetEndDateTime(const Platform::DateTime &value) override { Base::SetEndDateTime(value); }
    std::int32_t Interval() const override { return Base::Interval(); }
    void SetInterval(std::int32_t value) override { Base::SetInterval(value); }
    EnumChoiceFacet<SwissEphemeris::TimeUnit> *TimeUnitChoice() const override
    {
        return Base::TimeUnitChoice();
    }
};

} // namespace Qv::Controls::SwissEph::ViewModels
