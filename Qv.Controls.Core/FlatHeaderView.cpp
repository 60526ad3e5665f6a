#include "FlatHeaderView.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace Qv::Controls::Core {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Styles::VisualTransitions;

namespace {

constexpr int NumericHeight = 27;
constexpr qsizetype MeasureCacheLimit = 4096;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;

} // namespace

FlatHeaderView::FlatHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setMouseTracking(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignBottom);
    connect(this, &QHeaderView::sectionResized, this, &FlatHeaderView::FitHeight);
    connect(this, &QHeaderView::sectionCountChanged, this, &FlatHeaderView::FitHeight);
}

void FlatHeaderView::SetLook(Look look)
{
    m_Look = look;
    FitHeight();
    viewport()->update();
}

QMargins FlatHeaderView::Padding() const
{
    return m_Look == Look::Display ? QMargins(10, 5, 10, 5) : QMargins(10, 3, 10, 6);
}

QSize FlatHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QMargins padding = Padding();
    const QString text
        = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const int natural = TextAdvance(text) + padding.left() + padding.right() + 1;
    if (m_Look == Look::Numeric)
        return QSize(natural, NumericHeight);
    const int width = std::max(1, sectionSize(logicalIndex) - padding.left() - padding.right() - 1);
    return QSize(natural, WrappedHeight(text, width) + padding.top() + padding.bottom());
}

void FlatHeaderView::ForgetMeasuresOfOtherFonts() const
{
    if (font() == m_MeasuredFont)
        return;
    m_Advances.clear();
    m_WrappedHeights.clear();
    m_MeasuredFont = font();
}

int FlatHeaderView::TextAdvance(const QString &text) const
{
    ForgetMeasuresOfOtherFonts();
    const auto found = m_Advances.constFind(text);
    if (found != m_Advances.cend())
        return *found;
    const int advance = QFontMetrics(font()).horizontalAdvance(text);
    if (m_Advances.size() >= MeasureCacheLimit)
        m_Advances.clear();
    m_Advances.insert(text, advance);
    return advance;
}

int FlatHeaderView::WrappedHeight(const QString &text, int width) const
{
    ForgetMeasuresOfOtherFonts();
    const std::pair key(text, width);
    const auto found = m_WrappedHeights.constFind(key);
    if (found != m_WrappedHeights.cend())
        return *found;
    const int height
        = QFontMetrics(font()).boundingRect(QRect(0, 0, width, 10000), TextFlags, text).height();
    // Dragging a column's edge measures its title at every width it passes.
    if (m_WrappedHeights.size() >= MeasureCacheLimit)
        m_WrappedHeights.clear();
    m_WrappedHeights.insert(key, height);
    return height;
}

FlatHeaderView::HeightHold::HeightHold(FlatHeaderView *header)
    : m_Header(header)
{
    if (header)
        ++header->m_HeightHolds;
}

FlatHeaderView::HeightHold::~HeightHold()
{
    if (!m_Header || --m_Header->m_HeightHolds > 0)
        return;
    if (std::exchange(m_Header->m_FitPending, false))
        m_Header->FitHeight();
}

void FlatHeaderView::FitHeight()
{
    if (m_HeightHolds > 0) {
        m_FitPending = true;
        return;
    }
    if (orientation() != Qt::Horizontal || !model())
        return;
    int height = m_Look == Look::Numeric ? NumericHeight : 0;
    if (m_Look == Look::Display)
        for (int i = 0; i < count(); ++i)
            if (!isSectionHidden(i))
                height = std::max(height, sectionSizeFromContents(i).height());
    if (height != minimumHeight() || height != maximumHeight()) {
        setFixedHeight(height);
        // The view lays its viewport out again below the new height.
        updateGeometries();
    }
}

void FlatHeaderView::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // The band runs on to the frame's edge past the last column, in the sections' ground rather
    // than the window's that Qt's empty area shows.
    if (m_Look != Look::Display && isEnabled())
        return;
    const int end = length() - offset();
    const QRect rest = orientation() == Qt::Horizontal
                           ? QRect(end, 0, viewport()->width() - end, viewport()->height())
                           : QRect(0, end, viewport()->width(), viewport()->height() - end);
    if (rest.isValid())
        QPainter(viewport())
            .fillRect(rest, VisualTransitions::ResolveColor(Keys::SystemChromeMediumColor));
}

void FlatHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const bool enabled = isEnabled();
    const QString text
        = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QColor stroke = VisualTransitions::ResolveColor(Keys::ControlStrokeColorDefault);
    painter->save();
    if (m_Look == Look::Display || !enabled)
        painter->fillRect(rect, VisualTransitions::ResolveColor(Keys::SystemChromeMediumColor));
    if (enabled && logicalIndex == m_Pressed)
        painter->fillRect(rect, VisualTransitions::ResolveColor(Keys::SystemListMediumColor));
    else if (enabled && logicalIndex == m_Hovered)
        painter->fillRect(rect, VisualTransitions::ResolveColor(Keys::SystemListLowColor));
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), stroke);
    if (m_Look == Look::Numeric)
        painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), stroke);
    // Headers keep primary text, even in a disabled grid.
    painter->setPen(VisualTransitions::ResolveColor(Keys::TextFillColorPrimary));
    painter->setFont(font());
    painter->drawText(rect.marginsRemoved(Padding()).adjusted(0, 0, -1, 0),
                      m_Look == Look::Display ? TextFlags : Qt::AlignLeft | Qt::AlignBottom, text);
    painter->restore();
}

void FlatHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    const int hovered = logicalIndexAt(event->position().toPoint());
    if (hovered != m_Hovered) {
        m_Hovered = hovered;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

void FlatHeaderView::mousePressEvent(QMouseEvent *event)
{
    m_Pressed = logicalIndexAt(event->position().toPoint());
    viewport()->update();
    QHeaderView::mousePressEvent(event);
}

void FlatHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    m_Pressed = -1;
    viewport()->update();
    QHeaderView::mouseReleaseEvent(event);
}

void FlatHeaderView::leaveEvent(QEvent *event)
{
    m_Hovered = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}

} // namespace Qv::Controls::Core
