#include "RootStyleSet.h"

#include "QvStyle.h"
#include "StyleFamilyRegistry.h"
#include "StyleSetRegistrations.h"
#include "StyleSheetTemplate.h"
#include "ThemePalette.h"

#include <Qv.Controls.Core/ResourceDictionaries/CheckBoxResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/PlatformResourceDictionary.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QApplication>
#include <QFont>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

namespace {

struct SlotRegistration
{
    StyleSetSlot Slot;
    void (*Register)(StyleFamily &);
};

const SlotRegistration s_Registrations[] = {
    {StyleSetSlot::Baseline, &RegisterBaselineStyles},
    {StyleSetSlot::CalendarDatePickerStyles, &RegisterCalendarDatePickerStyles},
    {StyleSetSlot::CheckBoxStyles, &RegisterCheckBoxStyles},
    {StyleSetSlot::ComboBoxStyles, &RegisterComboBoxStyles},
    {StyleSetSlot::DataGridCellStyles, &RegisterDataGridCellStyles},
    {StyleSetSlot::DataGridStyles, &RegisterDataGridStyles},
    {StyleSetSlot::DisplayDataGridStyles, &RegisterDisplayDataGridStyles},
    {StyleSetSlot::DropdownStyles, &RegisterDropdownStyles},
    {StyleSetSlot::DropDownToolbarButtonStyles, &RegisterDropDownToolbarButtonStyles},
    {StyleSetSlot::EditButtonStyles, &RegisterEditButtonStyles},
    {StyleSetSlot::EditorDataGridStyles, &RegisterEditorDataGridStyles},
    {StyleSetSlot::GroupedListBoxStyles, &RegisterGroupedListBoxStyles},
    {StyleSetSlot::InlineButtonStyles, &RegisterInlineButtonStyles},
    {StyleSetSlot::LabelStyles, &RegisterLabelStyles},
    {StyleSetSlot::LayoutButtonStyles, &RegisterLayoutButtonStyles},
    {StyleSetSlot::ListBoxStyles, &RegisterListBoxStyles},
    {StyleSetSlot::MaskedDatePickerStyles, &RegisterMaskedDatePickerStyles},
    {StyleSetSlot::MaskedTimePickerStyles, &RegisterMaskedTimePickerStyles},
    {StyleSetSlot::MenuItemButtonStyles, &RegisterMenuItemButtonStyles},
    {StyleSetSlot::MenuItemStyles, &RegisterMenuItemStyles},
    {StyleSetSlot::NumericDataGridStyles, &RegisterNumericDataGridStyles},
    {StyleSetSlot::PanelListBoxStyles, &RegisterPanelListBoxStyles},
    {StyleSetSlot::PathIconStyles, &RegisterPathIconStyles},
    {StyleSetSlot::PresetButtonStyles, &RegisterPresetButtonStyles},
    {StyleSetSlot::RegularButtonStyles, &RegisterRegularButtonStyles},
    {StyleSetSlot::RepeatButtonStyles, &RegisterRepeatButtonStyles},
    {StyleSetSlot::RunButtonStyles, &RegisterRunButtonStyles},
    {StyleSetSlot::StatusIndicatorStyles, &RegisterStatusIndicatorStyles},
    {StyleSetSlot::RegularListBoxStyles, &RegisterRegularListBoxStyles},
    {StyleSetSlot::TabControlStyles, &RegisterTabControlStyles},
    {StyleSetSlot::TextBoxButtonStyles, &RegisterTextBoxButtonStyles},
    {StyleSetSlot::TextBoxStyles, &RegisterTextBoxStyles},
    {StyleSetSlot::ThemeSwitchStyles, &RegisterThemeSwitchStyles},
    {StyleSetSlot::TitleLabelStyles, &RegisterTitleLabelStyles},
    {StyleSetSlot::ToggleSwitchStyles, &RegisterToggleSwitchStyles},
    {StyleSetSlot::ToolbarButtonStyles, &RegisterToolbarButtonStyles},
    {StyleSetSlot::RootStyles, &RegisterRootStyles},
};

static_assert(std::size(s_Registrations) == StyleSetSlotCount);

} // namespace

const StyleFamilyRegistry &RootStyleSet::Families()
{
    static const StyleFamilyRegistry s_Families = [] {
        StyleFamilyRegistry families;
        for (const SlotRegistration &r : s_Registrations)
            r.Register(families.Family(r.Slot));
        return families;
    }();
    return s_Families;
}

void RootStyleSet::DefineResources(ThemeRegistry &registry)
{
    ResourceDictionaries::ControlResourceDictionary::Register(registry);
    ResourceDictionaries::CheckBoxResourceDictionary::Register(registry);
    ResourceDictionaries::PlatformResourceDictionary::Register(registry);
}

QString RootStyleSet::StyleSheet(const ThemeRegistry &registry, ThemeVariant variant)
{
    return StyleSheetTemplate::Expand(Families().SheetTemplate(), registry, variant);
}

void RootStyleSet::Install(ThemeRegistry &registry)
{
    DefineResources(registry);

    QApplication::setStyle(new QvStyle(Families()));
    // Qt's own popup animations would run beside the program's fades.
    for (Qt::UIEffect effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo,
                                Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip})
        QApplication::setEffectEnabled(effect, false);

    // Sizes in the looks are device-independent pixels, so the font is set in pixels too.
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(ApplicationFontPixelSize);
    QApplication::setFont(font);

    StyleClasses::SetObserver([](QWidget *widget, const QString &styleClass, bool added) {
        Families().ClassChanged(widget, styleClass, added);
    });

    registry.SetApplicationLook({&RootStyleSet::StyleSheet, &ThemePalette::Build});
    registry.ApplyLook();
}

} // namespace Qv::Controls::Core::Styles
