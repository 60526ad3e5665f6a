#pragma once

#include "MaskedSegmentTextBox.h"

namespace Qv::Controls::Core {

// The segment box of a time of day: hours, minutes and seconds, "00:00:00".
class MaskedTimeTextBox final : public MaskedSegmentTextBox
{
    Q_OBJECT

public:
    explicit MaskedTimeTextBox(QWidget *parent = nullptr);
};

} // namespace Qv::Controls::Core
