#include "MaskedDateTextBox.h"

#include <Qv.PresentationServices/Localization.h>

namespace Qv::Controls::Core {

MaskedDateTextBox::MaskedDateTextBox(QWidget *parent)
    : MaskedDateTextBox(Qv::PresentationServices::Localization::DateMask(), parent)
{ }

MaskedDateTextBox::MaskedDateTextBox(const QString &mask, QWidget *parent)
    : MaskedSegmentTextBox(mask, ComputeSegments(mask), parent)
{ }

std::vector<MaskedSegmentTextBox::Segment> MaskedDateTextBox::ComputeSegments(const QString &mask)
{
    if (mask.startsWith(QLatin1String("0000")))
        return {{0, 4}, {5, 7}, {8, 10}};
    return {{0, 2}, {3, 5}, {6, 10}};
}

} // namespace Qv::Controls::Core
