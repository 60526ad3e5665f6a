#pragma once

#include <QHeaderView>
#include <QMargins>

namespace Qv::Controls::Core {

// The column header of the program's grids: flat sections with a 1 px separator at their right,
// text wrapped onto several lines where a column is narrow and set on the bottom of the section,
// no sort indicator, and the platform's pointer-over and pressed shades. The header is as high
// as its tallest wrapped title (at least `MinimumSectionHeight`), and follows column resizes.
class FlatHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    // How the sections look: the display grid's chrome band, or the compact numeric grid's
    // header (lines at the right and bottom, a fixed height, a band only while disabled).
    enum class Look { Display, Numeric };

    explicit FlatHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    void SetLook(Look look);
    Look CurrentLook() const { return m_Look; }
    QMargins Padding() const;
    // The logical section under the pointer, or -1.
    int HoveredSection() const { return m_Hovered; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void FitHeight();

    Look m_Look = Look::Display;
    int m_Hovered = -1;
    int m_Pressed = -1;
};

} // namespace Qv::Controls::Core
