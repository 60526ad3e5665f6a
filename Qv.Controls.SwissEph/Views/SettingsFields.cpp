/*
 * Creates the editor widgets for a study's settings and ties them to the fields object of their
 * data context. The paths start at FromFields, so an editor follows whichever fields object the
 * context supplies. Dates, time and interval go through BindEditor: a source change only tells the
 * control to refresh, and the control then pulls the value through the read function it was given.
 * The location and choice boxes pull their selected item the same way. No state is kept here, and
 * the widgets are returned without a parent.
 */
#include "SettingsFields.h"

#include "ChoiceDropdownBinding.h"

#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.PresentationServices/Localization.h>

#include <functional>

namespace Qv::Controls::SwissEph::Views {

using Platform::Widgets::Bind;
using Platform::Widgets::BindingPath;
using Platform::Widgets::ChangeWatch;
using Platform::Widgets::PathFrom;
using ViewModels::EnumChoiceFacetBase;
using Fields = SettingsFields::Fields;

namespace {

auto FromFields()
{
    return PathFrom<Fields>();
}

// A facet never changes for its view model; the path still follows a new data context.
template<typename Facet>
BindingPath<EnumChoiceFacetBase *> FacetPath(Facet *(Fields::*facet)() const)
{
    // The getter is typed to a concrete facet, and the lambda converts its result to the base
    // pointer, so all four choices share one path type.
    return FromFields().Then(
        [facet](Fields *fields) -> EnumChoiceFacetBase * { return std::invoke(facet, fields); },
        {});
}

// Binds an editor two-way to a value of the fields: the source's changes are shown, a commit is
// written through the setter and read back (an emptied editor takes the source's value back).
template<typename Control, typename Value, typename Setter, typename BindValue, typename Refresh>
Control *BindEditor(Control *control, Value (Fields::*getter)() const, Setter setter,
                    Platform::PropertyName name, BindValue bindValue, Refresh refresh)
{
    // The callback ignores the value it receives and only triggers a refresh, so what the control
    // shows comes from one place, the read function below.
    auto *binding = Bind(control, FromFields().Then(getter, ChangeWatch::Named(name), setter),
                         [control, refresh](const Value &) { (control->*refresh)(); });
    (control->*bindValue)(
        [binding] {
            // Read is empty when the path reaches no value; the control then gets an empty
            // optional, not a default that looks like real data.
            const std::optional<Value> value = binding->Read();
            return value ? std::optional<Value>(*value) : std::optional<Value>();
        },
        [binding](const std::optional<Value> &value) {
            // An empty commit never reaches the setter: clearing the interval box writes nothing,
            // while entering 5 writes 5.
            if (value)
                binding->Write(Value(*value));
        });
    return control;
}

Core::MaskedDatePicker *DatePicker()
{
    auto *picker = new Core::MaskedDatePicker;
    picker->SetShortDateFormat(PresentationServices::Localization::ShortDateFormat());
    return picker;
}

} // namespace

BindingPath<EnumChoiceFacetBase *> SettingsFields::ChoicePath(Choice choice)
{
    switch (choice) {
    case Choice::ZodiacSystem:
        return FacetPath(&Fields::ZodiacSystemChoice);
    case Choice::CoordinateOrigin:
        return FacetPath(&Fields::CoordinateOriginChoice);
    case Choice::ReferencePlane:
        return FacetPath(&Fields::ReferencePlaneChoice);
    case Choice::TimeUnit:
        break;
    }
    // TimeUnit leaves the switch through its break and is served here, which gives the function a
    // return on every path while the switch still names each enumerator.
    return FacetPath(&Fields::TimeUnitChoice);
}

BindingPath<SettingsFields::LocationPtr> SettingsFields::SelectedLocationPath()
{
    return FromFields().Then(&Fields::SelectedLocation,
                             ChangeWatch::Named(Fields::SelectedLocationProperty),
                             &Fields::SetSelectedLocation);
}

Core::Dropdown *SettingsFields::Location(BindingPath<LocationPtr> shown)
{
    auto *location = new Core::Dropdown;
    Bind(location, FromFields().Then(&Fields::Locations, {}),
         [location](Platform::ObservableList<LocationPtr> *locations) {
             location->SetItemsSource(locations);
         });
    auto *selected = Bind(location, SelectedLocationPath(), [location](const LocationPtr &) {
        location->RefreshSelectedItemFromSource();
    });
    location->BindSelectedItem(
        [selected] {
            // Either the path reaches no value (empty optional) or no location is selected (null
            // pointer). Both become an invalid QVariant, so the dropdown has one form of "nothing
            // selected" to handle.
            const std::optional<LocationPtr> chosen = selected->Read();
            return chosen && *chosen ? QVariant::fromValue(*chosen) : QVariant();
        },
        [selected](const QVariant &item) {
            // A commit of no location leaves the selection as it is.
            if (item.canConvert<LocationPtr>())
                if (const auto chosen = item.value<LocationPtr>())
                    selected->Write(chosen);
        });
    // The text has its own path, apart from the selection, so a caller can show the name of a
    // location other than the selected one.
    Bind(location, std::move(shown), [location](const LocationPtr &value) {
        location->SetText(value ? value->Name() : QString());
    });
    return location;
}

Core::Dropdown *SettingsFields::ChoiceDropdown(Choice choice)
{
    auto *dropdown = new Core::Dropdown;
    // The binding makes itself a child of the dropdown and is deleted with it, so the pointer need
    // not be kept.
    new ChoiceDropdownBinding(dropdown, ChoicePath(choice));
    return dropdown;
}

Core::MaskedDatePicker *SettingsFields::StartDate()
{
    // The date and the time of the start are bound to separate properties, so an edit in one shows
    // in the other only if the fields object announces that other property.
    return BindEditor(DatePicker(), &Fields::StartDateTime, &Fields::SetStartDateTime,
                      Fields::StartDateTimeProperty, &Core::MaskedDatePicker::BindDateTime,
                      &Core::MaskedDatePicker::RefreshDateTimeFromSource);
}

Core::MaskedTimePicker *SettingsFields::StartTime()
{
    return BindEditor(new Core::MaskedTimePicker, &Fields::StartTime, &Fields::SetStartTime,
                      Fields::StartTimeProperty, &Core::MaskedTimePicker::BindSelectedTime,
                      &Core::MaskedTimePicker::RefreshSelectedTimeFromSource);
}

Core::MaskedDatePicker *SettingsFields::EndDate()
{
    return BindEditor(DatePicker(), &Fields::EndDateTime, &Fields::SetEndDateTime,
                      Fields::EndDateTimeProperty, &Core::MaskedDatePicker::BindDateTime,
                      &Core::MaskedDatePicker::RefreshDateTimeFromSource);
}

Core::PositiveIntegerTextBox *SettingsFields::Interval()
{
    auto *interval = new Core::PositiveIntegerTextBox;
    Platform::Widgets::StyleClasses::Add(interval, QStringLiteral("regularTextBox"));
    return BindEditor(interval, &Fields::Interval, &Fields::SetInterval, Fields::IntervalProperty,
                      &Core::PositiveIntegerTextBox::BindNumber,
                      &Core::PositiveIntegerTextBox::RefreshNumberFromSource);
}

} // namespace Qv::Controls::SwissEph::Views
