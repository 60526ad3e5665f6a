#include "ItemViewStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/RoundedClipFrame.h>

#include <QLabel>
#include <QListView>

namespace Qv::Controls::Core::Styles {

// The side lists: a frame rounded at all four corners holding a header band (a chrome band
// with a line under it, its 26 px title row centred) over the list, whose items are 26 high.
void RegisterListBoxStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QFrame[styleClass~="headerBorder"] {
    background-color: ${SystemChromeMediumColor};
    border: none;
    border-bottom: 1px solid ${ControlStrokeColorDefault};
}
QLabel[styleClass~="listBoxHeader"], QLabel[styleClass~="listBoxHeader"]:disabled {
    color: ${TextFillColorPrimary};
    font-size: 12px;
    font-weight: 400;
    background: transparent;
    border: none;
}
QListView[styleClass~="listBox"] {
    background-color: ${ContentBackgroundColor};
    color: ${TextFillColorPrimary};
    border: none;
    font-size: 12px;
    outline: 0px;
}
QListView[styleClass~="listBox"]:disabled { background-color: ${ControlFillColorDisabled}; }
)"));
    family.AddClass(QStringLiteral("roundedListClip"), [](QWidget *widget) {
        if (auto *frame = qobject_cast<RoundedClipFrame *>(widget)) {
            frame->SetCorners(RoundedFrame::Corners::All(7));
            frame->SetBorders({1, 1, 1, 1});
        }
    });
    family.AddClass(QStringLiteral("listBoxHeader"), [](QWidget *widget) {
        widget->setFixedHeight(ItemViewStyles::ListItemHeight);
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setAlignment(Qt::AlignCenter);
            label->setContentsMargins(0, 0, 0, 0);
        }
    });
    family.AddClass(ItemViewStyles::ListClass, [](QWidget *widget) {
        auto *list = qobject_cast<QListView *>(widget);
        if (!list)
            return;
        list->setMouseTracking(true);
        list->viewport()->setAttribute(Qt::WA_Hover);
        list->setUniformItemSizes(true);
        list->setIconSize({14, 14});
        list->setFrameShape(QFrame::NoFrame);
    });
    family.AddPainter(ItemViewStyles::MakeListPainter());
}

} // namespace Qv::Controls::Core::Styles
