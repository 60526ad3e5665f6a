#pragma once

#include <QString>

// The pop-up of the masked time picker: a compact presenter of 145 px with items of 23 px.
namespace Qv::Controls::Core::Styles::MaskedTimePickerLooks {

inline constexpr int BorderThickness = 1;

struct SurfaceLook
{
    QString Fill;
    QString Stroke;
};
// The presenter's ground and frame.
SurfaceLook Presenter();

struct ItemLook
{
    QString Fill;
    // Of the fill only: the text keeps its full strength.
    double FillOpacity = 1.0;
    QString Text;

    friend bool operator==(const ItemLook &, const ItemLook &) = default;
};
// The chosen item stands on the light accent at 0.6, whether hovered or pressed, in the text
// colour made for that ground.
ItemLook ResolveItem(bool pointerOver, bool selected);

struct ButtonLook
{
    QString Fill;
    QString Glyph;

    friend bool operator==(const ButtonLook &, const ButtonLook &) = default;
};
// The accept and dismiss buttons: the default control fill and primary text colour.
ButtonLook ResolveButton(bool pointerOver, bool pressed);

} // namespace Qv::Controls::Core::Styles::MaskedTimePickerLooks
