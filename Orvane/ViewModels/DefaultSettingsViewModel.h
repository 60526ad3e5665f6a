#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.AppShell/ViewModels/DefaultSettingsViewModelCore.h>

namespace Orvane::ViewModels {

// One set of default settings in the default-settings editor: the shell's six values and the
// time stepping of new studies (start time, interval, unit).
class DefaultSettingsViewModel final :
    public Qv::AppShell::ViewModels::DefaultSettingsViewModelBase<
        Orvane::Models::DefaultSettingsModel>
{
    Q_OBJECT
    Q_PROPERTY(qint64 StartTime READ StartTimeTicks NOTIFY StartTimeChanged)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval NOTIFY IntervalChanged)

public:
    using TimeUnitChoiceFacet
        = Qv::Controls::SwissEph::ViewModels::EnumChoiceFacet<Qv::SwissEphemeris::TimeUnit>;

    // Edits copies of live. The time units offered follow the record-study capabilities of the
    // ambient services; a stored unit not offered shows as Days without making the set dirty.
    explicit DefaultSettingsViewModel(std::shared_ptr<Orvane::Models::DefaultSettingsModel> live,
                                      QObject *parent = nullptr);

    Qv::Platform::TimeSpan StartTime() const { return Editable()->StartTime(); }
    void SetStartTime(Qv::Platform::TimeSpan value);
    std::int32_t Interval() const { return Editable()->Interval(); }
    void SetInterval(std::int32_t value);
    TimeUnitChoiceFacet &TimeUnitChoice() const { return *m_TimeUnitChoice; }

    // The time stepping, then the shell's six values.
    void CopySettings(const Qv::AppShell::Models::DefaultSettingsModelBase &source,
                      Qv::AppShell::Models::DefaultSettingsModelBase &target) override;

signals:
    void StartTimeChanged();
    void IntervalChanged();

private:
    qint64 StartTimeTicks() const { return StartTime().count(); }

    TimeUnitChoiceFacet *m_TimeUnitChoice;
};

} // namespace Orvane::ViewModels
