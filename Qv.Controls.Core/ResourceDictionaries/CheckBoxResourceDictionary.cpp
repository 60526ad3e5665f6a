#include "CheckBoxResourceDictionary.h"

#include "ThemeResourceKeys.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Controls::Core::ResourceDictionaries {

namespace {

using Part = CheckBoxResourceDictionary::Part;
using CheckState = CheckBoxResourceDictionary::CheckState;
using Interaction = CheckBoxResourceDictionary::Interaction;

constexpr Part Parts[] = {Part::Foreground, Part::CheckBackgroundStroke, Part::CheckBackgroundFill,
                          Part::CheckGlyphForeground};
constexpr CheckState CheckStates[]
    = {CheckState::Unchecked, CheckState::Checked, CheckState::Indeterminate};
constexpr Interaction Interactions[]
    = {Interaction::Rest, Interaction::PointerOver, Interaction::Pressed, Interaction::Disabled};

QString PartName(Part part)
{
    switch (part) {
    case Part::Foreground:
        return QStringLiteral("Foreground");
    case Part::CheckBackgroundStroke:
        return QStringLiteral("CheckBackgroundStroke");
    case Part::CheckBackgroundFill:
        return QStringLiteral("CheckBackgroundFill");
    case Part::CheckGlyphForeground:
        return QStringLiteral("CheckGlyphForeground");
    }
    return {};
}

QString CheckStateName(CheckState state)
{
    switch (state) {
    case CheckState::Unchecked:
        return QStringLiteral("Unchecked");
    case CheckState::Checked:
        return QStringLiteral("Checked");
    case CheckState::Indeterminate:
        return QStringLiteral("Indeterminate");
    }
    return {};
}

QString InteractionSuffix(Interaction interaction)
{
    switch (interaction) {
    case Interaction::Rest:
        return {};
    case Interaction::PointerOver:
        return QStringLiteral("PointerOver");
    case Interaction::Pressed:
        return QStringLiteral("Pressed");
    case Interaction::Disabled:
        return QStringLiteral("Disabled");
    }
    return {};
}

} // namespace

QString CheckBoxResourceDictionary::ColorKey(Part part, Interaction interaction)
{
    using namespace ThemeKeys;
    const int column = static_cast<int>(interaction);
    // Rows: the painted parts; columns: rest, pointer over, pressed, disabled.
    switch (part) {
    case Part::Foreground:
        return TextFillColorPrimary;
    case Part::CheckBackgroundStroke: {
        const QString *keys[] = {&ControlStrokeColorDefault, &ControlStrokeColorSecondary,
                                 &ControlStrokeColorSecondary, &ControlStrokeColorDisabled};
        return *keys[column];
    }
    case Part::CheckBackgroundFill: {
        const QString *keys[] = {&ControlFillColorDefault, &ControlFillColorSecondary,
                                 &ControlFillColorSecondary, &ControlFillColorDisabled};
        return *keys[column];
    }
    case Part::CheckGlyphForeground: {
        const QString *keys[] = {&TextFillColorTertiary, &TextFillColorSecondary,
                                 &TextFillColorSecondary, &ControlStrokeColorSecondary};
        return *keys[column];
    }
    }
    return {};
}

QString CheckBoxResourceDictionary::BrushKey(Part part, CheckState state, Interaction interaction)
{
    return QStringLiteral("CheckBox") + PartName(part) + CheckStateName(state)
           + InteractionSuffix(interaction);
}

QStringList CheckBoxResourceDictionary::BrushKeys()
{
    QStringList keys;
    for (Part part : Parts)
        for (CheckState state : CheckStates)
            for (Interaction interaction : Interactions)
                keys << BrushKey(part, state, interaction);
    return keys;
}

void CheckBoxResourceDictionary::Register(Qv::Platform::Widgets::ThemeRegistry &registry)
{
    registry.DefineNumber(ThemeKeys::CheckBoxMinHeight, CheckBoxMinHeight);
    // Aliases resolve at every lookup, so a key looked up before a switch answers the new colour.
    for (Part part : Parts)
        for (CheckState state : CheckStates)
            for (Interaction interaction : Interactions)
                registry.DefineColorAlias(BrushKey(part, state, interaction),
                                          ColorKey(part, interaction));
}

} // namespace Qv::Controls::Core::ResourceDictionaries
