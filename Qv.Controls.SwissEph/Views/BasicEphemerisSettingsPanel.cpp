/*
 * Builds the settings rows for location, zodiac, coordinate origin and reference plane, and binds
 * them to the study view model. The initialiser list makes the fields, the constructor body lays
 * them out, and the bindings then carry presets, the visibility of the origin row and the lock
 * from the view model to the widgets. The presets menu shares the location row. The rows must
 * exist before the bindings, since one of these uses the label that its row returns.
 */
#include "BasicEphemerisSettingsPanel.h"

#include "SettingsFields.h"
#include "SettingsPanelLayout.h"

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
using Settings = ViewModels::IEphemerisStudySettingsViewModel;
using Choice = SettingsFields::Choice;

namespace {

// Returns the pointer it was given, so a field can be made, named and stored in one expression of
// the initialiser list.
Core::Dropdown *Named(Core::Dropdown *dropdown, const char *name)
{
    dropdown->setObjectName(QString::fromLatin1(name));
    dropdown->setProperty("automationId", QString::fromLatin1(name));
    return dropdown;
}

auto FromSettings()
{
    return PathFrom<Settings>();
}

// Makes a new path on each call, so every lock binding owns its own.
auto IsLocked()
{
    return FromSettings().Then(&Settings::IsLocked, ChangeWatch::Named(Settings::IsLockedProperty));
}

} // namespace

BasicEphemerisSettingsPanel::BasicEphemerisSettingsPanel(QWidget *parent)
    : QWidget(parent)
    // The box shows the study's location, which a choice of none leaves as it is.
    , m_Location(Named(SettingsFields::Location(FromSettings().Then(
                           &Settings::Location, ChangeWatch::Named(Settings::LocationProperty))),
                       "LocationDropdown"))
    , m_Presets(new Core::PresetsFlyoutMenu)
    , m_Zodiac(Named(SettingsFields::ChoiceDropdown(Choice::ZodiacSystem), "ZodiacDropdown"))
    , m_Origin(Named(SettingsFields::ChoiceDropdown(Choice::CoordinateOrigin),
                     "CoordinateOriginDropdown"))
    , m_Plane(
          Named(SettingsFields::ChoiceDropdown(Choice::ReferencePlane), "ReferencePlaneDropdown"))
{
    setObjectName(QStringLiteral("BasicEphemerisSettingsPanelControl"));
    m_Presets->setObjectName(QStringLiteral("EphemerisPresetsFlyoutMenu"));
    m_Presets->setProperty("automationId", QStringLiteral("EphemerisPresetsMenu"));

    auto *locationBox = new QWidget;
    auto *locationRow = new QHBoxLayout(locationBox);
    locationRow->setContentsMargins(0, 0, 0, 0);
    locationRow->setSpacing(0);
    locationRow->addWidget(m_Location, 1);
    // The fixed 16 pixels and the location box's stretch of 1 give all remaining width to the box.
    m_Presets->setFixedWidth(16);
    locationRow->addWidget(m_Presets);

    SettingsPanelLayout grid(this);
    grid.AddRow(QStringLiteral("Location"), locationBox);
    grid.AddRow(QStringLiteral("Zodiac"), m_Zodiac);
    // The label is kept because the visibility binding below must hide it together with the
    // dropdown; hiding only the dropdown would leave its caption standing in the row.
    m_OriginLabel = grid.AddRow(QStringLiteral("Coord. Origin"), m_Origin);
    grid.AddRow(QStringLiteral("Ref. Plane"), m_Plane);

    // The presets of the study's ephemeris settings.
    Bind(m_Presets,
         FromSettings().Then(
             [](Settings *settings) { return settings->EphemerisPresetManager().get(); }, {}),
         [this](Contracts::IPresetManager<Settings::EphemerisPreset> *manager) {
             // The menu gets the address of the manager's own presets; without a manager the
             // source is null.
             m_Presets->SetItemsSource(manager ? &manager->Presets() : nullptr);
         });
    Bind(m_Presets, FromSettings().Then(&Settings::EphemerisPresetCommands, {}),
         [this](const Contracts::IPresetCommands *commands) {
             m_Presets->SetPresetCommands(commands);
         });

    // The origin row only while there is a choice.
    Bind(m_Origin,
         SettingsFields::ChoicePath(Choice::CoordinateOrigin)
             .Then(&EnumChoiceFacetBase::OffersChoice,
                   ChangeWatch::Signal(&EnumChoiceFacetBase::OffersChoiceChanged)),
         [this](bool offers) {
             m_Origin->setVisible(offers);
             m_OriginLabel->setVisible(offers);
         });

    // Each binding captures its dropdown by value, as the loop variable is gone when the lock
    // changes later.
    for (Core::Dropdown *dropdown : {m_Location, m_Zodiac, m_Origin, m_Plane})
        Bind(dropdown, IsLocked(), [dropdown](bool locked) { dropdown->SetIsLocked(locked); });
    Bind(m_Presets, IsLocked(), [this](bool locked) { m_Presets->SetIsLocked(locked); });
}

} // namespace Qv::Controls::SwissEph::Views
