#pragma once

#include <QString>

namespace Qv::Controls::Core::Styles {

// Combo boxes with the `regularComboBox` class: the data-entry frame of text boxes (24 high,
// hover and accent focus frames eased over 100 ms), the text at the bottom with padding 7, 2,
// 7, 4, and a chevron at the right.
class ComboBoxStyles final
{
public:
    static inline const QString StyleClass = QStringLiteral("regularComboBox");
    static constexpr int ArrowAreaWidth = 28;
    static constexpr double ChevronWidth = 10;
    static constexpr int PaddingLeft = 7;
    static constexpr int PaddingTop = 2;
    static constexpr int PaddingRight = 7;
    static constexpr int PaddingBottom = 4;
};

} // namespace Qv::Controls::Core::Styles
