#pragma once

#include <QWidget>

namespace Qv::Controls::Core {

// The chevron of a group header row: it points right while its group is collapsed and turns
// down (90 degrees, over 150 ms) while the style class `expanded` is set on it. Its look comes
// with the class `bodyGroupChevron`.
class GroupChevron : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TurnMs = 150;
    static constexpr double ExpandedAngle = 90;

    explicit GroupChevron(QWidget *parent = nullptr);

    void SetExpanded(bool expanded);
    bool IsExpanded() const;
    // The angle shown now, between 0 and 90.
    double Angle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_Shown = 0;
};

} // namespace Qv::Controls::Core
