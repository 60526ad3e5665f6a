#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/RoundedClipFrame.h>

namespace Qv::Controls::Core::Styles {

// The frame study views put around a grid or a graph: top corners of radius 7, square bottom
// corners and no bottom line.
void RegisterDataGridStyles(StyleFamily &family)
{
    family.AddClass(QStringLiteral("roundedGridClip"), [](QWidget *widget) {
        if (auto *frame = qobject_cast<RoundedClipFrame *>(widget)) {
            frame->SetCorners({7, 7, 0, 0});
            frame->SetBorders({1, 1, 1, 0});
        }
    });
}

} // namespace Qv::Controls::Core::Styles
