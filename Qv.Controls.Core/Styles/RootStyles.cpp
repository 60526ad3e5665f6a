#include "StyleSetRegistrations.h"

#include <Qv.Platform.Widgets/Entrance.h>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::Entrance;

// The root's own styles, after every library file: the selection colours of text boxes and the
// entrance of a window's or a dialog's content, which views opt into by class. (Flyouts and
// context menus fade in through Entrance::AttachPopupFade where they are made: Qt gives a menu
// no kind to select it by.)
void RegisterRootStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox {
    selection-background-color: ${SystemAccentColorLight2};
    selection-color: ${TextOnAccentFillColorSelectedText};
}
)"));
    family.AddClass(
        QStringLiteral("appEntrance"),
        [](QWidget *widget) { Entrance::Attach(widget, Entrance::AppEntranceMs); },
        [](QWidget *widget) { Entrance::Detach(widget); });
    family.AddClass(
        QStringLiteral("dialogEntrance"),
        [](QWidget *widget) { Entrance::Attach(widget, Entrance::DialogEntranceMs); },
        [](QWidget *widget) { Entrance::Detach(widget); });
}

} // namespace Qv::Controls::Core::Styles
