#pragma once

#include <QHash>
#include <QHeaderView>
#include <QMargins>
#include <QPointer>

#include <utility>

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
    QMargins Padding() const;

    // Holds the header's height while many columns are added, removed, sized or hidden at once;
    // the last release fits it once, instead of once per column over every column.
    class HeightHold
    {
    public:
        explicit HeightHold(FlatHeaderView *header);
        ~HeightHold();
        HeightHold(const HeightHold &) = delete;
        HeightHold &operator=(const HeightHold &) = delete;

    private:
        QPointer<FlatHeaderView> m_Header;
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void FitHeight();
    // A title's advance and its wrapped height at a width, in the header's font: the view asks
    // for every section's size whenever a column comes or goes.
    int TextAdvance(const QString &text) const;
    int WrappedHeight(const QString &text, int width) const;
    void ForgetMeasuresOfOtherFonts() const;

    Look m_Look = Look::Display;
    mutable QFont m_MeasuredFont;
    mutable QHash<QString, int> m_Advances;
    mutable QHash<std::pair<QString, int>, int> m_WrappedHeights;
    int m_HeightHolds = 0;
    bool m_FitPending = false;
    int m_Hovered = -1;
    int m_Pressed = -1;
};

} // namespace Qv::Controls::Core
