#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// Field and title labels: font sizes and colours come from the sheet; padding 2, 2, 2, 3 and
// text at the bottom arrive with the class.
class LabelStyles final
{
public:
    static inline const QString RegularClass = QStringLiteral("regularLabel");
    static inline const QString TitleClass = QStringLiteral("titleLabel");
    static constexpr int RegularFontSize = 11;
    static constexpr int TitleFontSize = 13;
    static constexpr double RegularOpacity = 0.95;

    static void ApplyLayout(QWidget *widget);
};

} // namespace Qv::Controls::Core::Styles
