#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// The grouped bodies list: transparent group header rows, semi-bold group names at 90 %, the
// turning chevron (GroupChevron), and the entrance of a body row that a group reveals: the row
// grows from 0 to 26 px high while fading in, over 150 ms with a cubic ease-out, once, when it
// gets the class `bodyRowEntering`.
class GroupedListBoxStyles final
{
public:
    static inline const QString RowEnteringClass = QStringLiteral("bodyRowEntering");
    static constexpr int RowHeight = 26;
    static constexpr int EntranceMs = 150;
    static constexpr double GroupNameOpacity = 0.9;

    // The entrance running on the row, if any (tests step it).
    static QVariantAnimation *Entrance(const QWidget *row);
};

} // namespace Qv::Controls::Core::Styles
