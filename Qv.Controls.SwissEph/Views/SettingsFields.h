#pragma once

#include <Qv.Controls.SwissEph/ViewModels/EnumChoiceFacetBase.h>
#include <Qv.Controls.SwissEph/ViewModels/IStudySettingsFields.h>
#include <Qv.Platform.Widgets/Binding.h>

namespace Qv::Controls::Core {
class Dropdown;
class MaskedDatePicker;
class MaskedTimePicker;
class PositiveIntegerTextBox;
} // namespace Qv::Controls::Core

namespace Qv::Controls::SwissEph::Views {

// Builds the editors of a study's settings, each bound to the IStudySettingsFields of the data
// context it inherits (a study view model, or a set of defaults): the source's changes show, a
// committed value is written and read back, and an emptied editor takes the source's value back.
// The host lays the editors out, names them, and binds what only it has (locking, presets).
class SettingsFields final
{
public:
    using Fields = ViewModels::IStudySettingsFields;
    using LocationPtr = Fields::LocationPtr;

    enum class Choice {
        ZodiacSystem,
        CoordinateOrigin,
        ReferencePlane,
        TimeUnit,
    };

    SettingsFields() = delete;

    // The path to one of the choice facets.
    static Platform::Widgets::BindingPath<ViewModels::EnumChoiceFacetBase *>
    ChoicePath(Choice choice);
    // The selected location, whose name the defaults show in the location box.
    static Platform::Widgets::BindingPath<LocationPtr> SelectedLocationPath();

    // The location box: the listed locations, the selected one both ways, and as its text the
    // name of the location `shown` reaches.
    static Core::Dropdown *Location(Platform::Widgets::BindingPath<LocationPtr> shown);
    static Core::Dropdown *ChoiceDropdown(Choice choice);
    // The date pickers type and show the program-wide short date pattern.
    static Core::MaskedDatePicker *StartDate();
    static Core::MaskedTimePicker *StartTime();
    static Core::MaskedDatePicker *EndDate();
    // A "regularTextBox".
    static Core::PositiveIntegerTextBox *Interval();
};

} // namespace Qv::Controls::SwissEph::Views
