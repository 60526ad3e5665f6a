#pragma once

#include "MaskedSegmentTextBox.h"

namespace Qv::Controls::Core {

// The segment box of a date in the culture's order: "0000/00/00" in year-first cultures,
// otherwise "00/00/0000".
class MaskedDateTextBox final : public MaskedSegmentTextBox
{
    Q_OBJECT

public:
    // The culture's date mask.
    explicit MaskedDateTextBox(QWidget *parent = nullptr);
    explicit MaskedDateTextBox(const QString &mask, QWidget *parent = nullptr);

    // Year, month and day segments for a year-first mask, else the two-digit fields first.
    static std::vector<Segment> ComputeSegments(const QString &mask);
};

} // namespace Qv::Controls::Core
