#pragma once

#include "StyleFamily.h"
#include "StyleSetSlot.h"

#include <array>

namespace Qv::Controls::Core::Styles {

// The style families in their fixed order. The sheet is the families' templates joined in
// order; painters are asked latest first; class hooks run in order, so a later family's sizes
// win.
class StyleFamilyRegistry final
{
public:
    StyleFamily &Family(StyleSetSlot slot);
    const StyleFamily &Family(StyleSetSlot slot) const;

    // Every family's sheet templates, in slot order, each headed by its slot's name.
    QString SheetTemplate() const;
    std::vector<const IStylePainter *> PaintersLatestFirst() const;
    // Runs the hooks of every family that knows the class.
    void ClassChanged(QWidget *widget, const QString &styleClass, bool added) const;

private:
    std::array<StyleFamily, StyleSetSlotCount> m_Families;
};

} // namespace Qv::Controls::Core::Styles
