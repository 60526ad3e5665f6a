#include "DefaultSettingsViewModel.h"

#include <Qv.AppServices.SwissEph/Settings/RecordStudyCapabilities.h>
#include <Qv.PresentationServices/AmbientServices.h>

#include <algorithm>

namespace Orvane::ViewModels {

using Orvane::Models::DefaultSettingsModel;
using Qv::SwissEphemeris::TimeUnit;

namespace {

std::vector<TimeUnit> OfferedTimeUnits()
{
    const auto capabilities = Qv::PresentationServices::AmbientServices::GetRequiredService<
        Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities>();
    std::vector<TimeUnit> offered;
    for (TimeUnit unit : Qv::Controls::SwissEph::ViewModels::EnumItems::GetValues<TimeUnit>())
        if (capabilities->IsTimeUnitAllowed(unit))
            offered.push_back(unit);
    return offered;
}

} // namespace

DefaultSettingsViewModel::DefaultSettingsViewModel(std::shared_ptr<DefaultSettingsModel> live,
                                                   QObject *parent)
    : DefaultSettingsViewModelBase(
        live, live ? std::make_shared<DefaultSettingsModel>(*live) : nullptr,
        live ? std::make_shared<DefaultSettingsModel>(*live) : nullptr, parent)
{
    const std::vector<TimeUnit> offered = OfferedTimeUnits();
    DefaultSettingsModel *settings = Editable().get();
    if (std::find(offered.begin(), offered.end(), settings->TimeUnit()) == offered.end())
        settings->SetTimeUnit(TimeUnit::Days);
    m_TimeUnitChoice
        = new TimeUnitChoiceFacet([settings] { return settings->TimeUnit(); },
                                  [settings](TimeUnit value) { settings->SetTimeUnit(value); },
                                  [this] { SetIsDirty(true); }, offered, this);
}

void DefaultSettingsViewModel::SetStartTime(Qv::Platform::TimeSpan value)
{
    if (Editable()->StartTime() == value)
        return;
    OnPropertyChanging(StartTimeProperty);
    Editable()->SetStartTime(value);
    OnPropertyChanged(StartTimeProperty, &DefaultSettingsViewModel::StartTimeChanged);
    SetIsDirty(true);
}

void DefaultSettingsViewModel::SetInterval(std::int32_t value)
{
    if (Editable()->Interval() == value)
        return;
    OnPropertyChanging(IntervalProperty);
    Editable()->SetInterval(value);
    OnPropertyChanged(IntervalProperty, &DefaultSettingsViewModel::IntervalChanged);
    SetIsDirty(true);
}

void DefaultSettingsViewModel::CopySettings(
    const Qv::AppShell::Models::DefaultSettingsModelBase &source,
    Qv::AppShell::Models::DefaultSettingsModelBase &target)
{
    const auto *from = dynamic_cast<const DefaultSettingsModel *>(&source);
    auto *to = dynamic_cast<DefaultSettingsModel *>(&target);
    if (from && to) {
        to->SetStartTime(from->StartTime());
        to->SetInterval(from->Interval());
        to->SetTimeUnit(from->TimeUnit());
    }
    DefaultSettingsViewModelBase::CopySettings(source, target);
}

} // namespace Orvane::ViewModels
