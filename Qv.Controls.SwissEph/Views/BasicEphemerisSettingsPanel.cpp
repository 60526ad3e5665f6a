#include "BasicEphemerisSettingsPanel.h"

#include "SettingsPanelLayout.h"
#include "StudyBindings.h"

#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/PresetsFlyoutMenu.h>
#include <Qv.Controls.SwissEph/ViewModels/IEphemerisStudySettingsViewModel.h>

#include <QHBoxLayout>
#include <QLabel>

namespace Qv::Controls::SwissEph::Views {

using Platform::Widgets::Bind;
using Platform::Widgets::ChangeWatch;
using Platform::Widgets::PathFrom;
using ViewModels::EnumChoiceFacetBase;
using ViewModels::IEphemerisStudySettingsViewModel;
using Settings = IEphemerisStudySettingsViewModel;

namespace {

Core::Dropdown *MakeDropdown(const char *name)
{
    auto *dropdown = new Core::Dropdown;
    dropdown->setObjectName(QString::fromLatin1(name));
    dropdown->setProperty("automationId", QString::fromLatin1(name));
    return dropdown;
}

auto FromSettings()
{
    return PathFrom<Settings>();
}

auto IsLocked()
{
    return FromSettings().Then(&Settings::IsLocked, ChangeWatch::Named(QStringLiteral("IsLocked")));
}

// A facet never changes for a study; the path still follows a new data context.
template<typename Facet>
Platform::Widgets::BindingPath<EnumChoiceFacetBase *> Choice(Facet *(Settings::*facet)() const)
{
    return FromSettings().Then(
        [facet](Settings *settings) -> EnumChoiceFacetBase * {
            return std::invoke(facet, settings);
        },
        {});
}

} // namespace

BasicEphemerisSettingsPanel::BasicEphemerisSettingsPanel(QWidget *parent)
    : QWidget(parent)
    , m_Location(MakeDropdown("LocationDropdown"))
    , m_Presets(new Core::PresetsFlyoutMenu)
    , m_Zodiac(MakeDropdown("ZodiacDropdown"))
    , m_Origin(MakeDropdown("CoordinateOriginDropdown"))
    , m_Plane(MakeDropdown("ReferencePlaneDropdown"))
{
    setObjectName(QStringLiteral("BasicEphemerisSettingsPanelControl"));
    m_Presets->setObjectName(QStringLiteral("EphemerisPresetsFlyoutMenu"));
    m_Presets->setProperty("automationId", QStringLiteral("EphemerisPresetsMenu"));

    auto *locationBox = new QWidget;
    auto *locationRow = new QHBoxLayout(locationBox);
    locationRow->setContentsMargins(0, 0, 0, 0);
    locationRow->setSpacing(0);
    locationRow->addWidget(m_Location, 1);
    m_Presets->setFixedWidth(16);
    locationRow->addWidget(m_Presets);

    SettingsPanelLayout grid(this);
    grid.AddRow(QStringLiteral("Location"), locationBox);
    grid.AddRow(QStringLiteral("Zodiac"), m_Zodiac);
    m_OriginLabel = grid.AddRow(QStringLiteral("Coord. Origin"), m_Origin);
    grid.AddRow(QStringLiteral("Ref. Plane"), m_Plane);

    // The location: the study's list, its chosen entry (two-way) and its location's name.
    Bind(m_Location, FromSettings().Then(&Settings::Locations, {}),
         [this](Platform::ObservableList<Settings::LocationPtr> *locations) {
             m_Location->SetItemsSource(locations);
         });
    auto *selected = Bind(
        m_Location,
        FromSettings().Then(&Settings::SelectedLocation,
                            ChangeWatch::Named(QStringLiteral("SelectedLocation")),
                            &Settings::SetSelectedLocation),
        [this](const Settings::LocationPtr &) { m_Location->RefreshSelectedItemFromSource(); });
    m_Location->BindSelectedItem(
        [selected] {
            const std::optional<Settings::LocationPtr> location = selected->Read();
            return location && *location ? QVariant::fromValue(*location) : QVariant();
        },
        [selected](const QVariant &item) {
            if (item.canConvert<Settings::LocationPtr>())
                if (const auto location = item.value<Settings::LocationPtr>())
                    selected->Write(location);
        });
    Bind(m_Location,
         FromSettings().Then(&Settings::Location, ChangeWatch::Named(QStringLiteral("Location"))),
         [this](const Settings::LocationPtr &location) {
             m_Location->SetText(location ? location->Name() : QString());
         });

    // The presets of the study's ephemeris settings.
    Bind(m_Presets,
         FromSettings().Then(
             [](Settings *settings) { return settings->EphemerisPresetManager().get(); }, {}),
         [this](Contracts::IPresetManager<Settings::EphemerisPreset> *manager) {
             m_Presets->SetItemsSource(manager ? &manager->Presets() : nullptr);
         });
    Bind(m_Presets, FromSettings().Then(&Settings::EphemerisPresetCommands, {}),
         [this](const Contracts::IPresetCommands *commands) {
             m_Presets->SetPresetCommands(commands);
         });

    new ChoiceDropdownBinding(m_Zodiac, Choice(&Settings::ZodiacSystemChoice));
    new ChoiceDropdownBinding(m_Origin, Choice(&Settings::CoordinateOriginChoice));
    new ChoiceDropdownBinding(m_Plane, Choice(&Settings::ReferencePlaneChoice));
    // The origin row only while there is a choice.
    Bind(m_Origin,
         Choice(&Settings::CoordinateOriginChoice)
             .Then(&EnumChoiceFacetBase::OffersChoice,
                   ChangeWatch::Signal(&EnumChoiceFacetBase::OffersChoiceChanged)),
         [this](bool offers) {
             m_Origin->setVisible(offers);
             m_OriginLabel->setVisible(offers);
         });

    for (Core::Dropdown *dropdown : {m_Location, m_Zodiac, m_Origin, m_Plane})
        Bind(dropdown, IsLocked(), [dropdown](bool locked) { dropdown->SetIsLocked(locked); });
    Bind(m_Presets, IsLocked(), [this](bool locked) { m_Presets->SetIsLocked(locked); });
}

} // namespace Qv::Controls::SwissEph::Views
