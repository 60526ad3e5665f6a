#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.AppShell/ViewModels/DefaultSettingsViewModelCore.h>
#include <Qv.Controls.SwissEph/ViewModels/IStudySettingsFields.h>

namespace Orvane::ViewModels {

// One set of default settings in the default-settings editor: the shell's six values and the
// time stepping of new studies (start time, interval, unit), offered to the settings fields.
class DefaultSettingsViewModel final :
    public Qv::AppShell::ViewModels::DefaultSettingsViewModelBase<
        Orvane::Models::DefaultSettingsModel>,
    public Qv::Controls::SwissEph::ViewModels::IStudySettingsFields
{
    Q_OBJECT
    Q_PROPERTY(qint64 StartTime READ StartTimeTicks NOTIFY StartTimeChanged)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval NOTIFY IntervalChanged)

    using Base = Qv::AppShell::ViewModels::DefaultSettingsViewModelBase<
        Orvane::Models::DefaultSettingsModel>;
    template<typename T>
    using Facet = Qv::Controls::SwissEph::ViewModels::EnumChoiceFacet<T>;

public:
    using LocationPtr = Base::LocationPtr;
    using TimeUnitChoiceFacet = Facet<Qv::SwissEphemeris::TimeUnit>;

    // Edits copies of live. The time units offered follow the record-study capabilities of the
    // ambient services; a stored unit not offered shows as Days without making the set dirty.
    explicit DefaultSettingsViewModel(std::shared_ptr<Orvane::Models::DefaultSettingsModel> live,
                                      QObject *parent = nullptr);

    // The shell's six values, as the settings fields reach them.
    Qv::Platform::ObservableList<LocationPtr> *Locations() const override
    {
        return Base::Locations();
    }
    LocationPtr SelectedLocation() const override { return Base::SelectedLocation(); }
    void SetSelectedLocation(LocationPtr location) override
    {
        Base::SetSelectedLocation(std::move(location));
    }
    Facet<Qv::SwissEphemeris::ZodiacSystem> *ZodiacSystemChoice() const override
    {
        return Base::ZodiacSystemChoice();
    }
    Facet<Qv::SwissEphemeris::CoordinateOrigin> *CoordinateOriginChoice() const override
    {
        return Base::CoordinateOriginChoice();
    }
    Facet<Qv::SwissEphemeris::ReferencePlane> *ReferencePlaneChoice() const override
    {
        return Base::ReferencePlaneChoice();
    }
    Qv::Platform::DateTime StartDateTime() const override { return Base::StartDateTime(); }
    void SetStartDateTime(const Qv::Platform::DateTime &value) override
    {
        Base::SetStartDateTime(value);
    }
    Qv::Platform::DateTime EndDateTime() const override { return Base::EndDateTime(); }
    void SetEndDateTime(const Qv::Platform::DateTime &value) override
    {
        Base::SetEndDateTime(value);
    }

    Qv::Platform::TimeSpan StartTime() const override { return Editable()->StartTime(); }
    void SetStartTime(Qv::Platform::TimeSpan value) override;
    std::int32_t Interval() const override { return Editable()->Interval(); }
    void SetInterval(std::int32_t value) override;
    TimeUnitChoiceFacet *TimeUnitChoice() const override { return m_TimeUnitChoice; }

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
