#include "ItemViewStyles.h"

#include "IStylePainter.h"
#include "PathIconStyles.h"
#include "StyleFamily.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/FlatHeaderView.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QAbstractItemView>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::WidgetStates;

namespace {

const char *const HoverRowProperty = "qvHoveredRow";

class HoverRowFilter final : public QObject
{
public:
    explicit HoverRowFilter(QTableView *view)
        : QObject(view)
        , m_View(view)
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        int row = m_View->property(HoverRowProperty).toInt();
        if (event->type() == QEvent::MouseMove)
            row = m_View->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        else if (event->type() == QEvent::Leave)
            row = -1;
        else
            return false;
        if (row != m_View->property(HoverRowProperty).toInt()) {
            m_View->setProperty(HoverRowProperty, row);
            m_View->viewport()->update();
        }
        return false;
    }

private:
    QTableView *m_View;
};

const QStyle *BaseOf(const QStyle *style)
{
    const auto *proxy = qobject_cast<const QProxyStyle *>(style);
    return proxy ? proxy->baseStyle() : style;
}

// Grid rows: the selection shade over every cell of a selected row whatever the focus or the
// pointer, and the pointer-over shade over the whole row under the pointer; grid cells take
// their column's classes.
class GridPainter final : public IStylePainter
{
public:
    bool DrawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                       QPainter *painter, const QWidget *widget, const QStyle *) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        const ItemViewStyles::Grid grid = ItemViewStyles::GridOf(widget);
        if (!item || grid == ItemViewStyles::Grid::None)
            return false;
        // The row's own panel would fill a selected row with the full highlight colour.
        if (element == QStyle::PE_PanelItemViewRow)
            return true;
        if (element != QStyle::PE_PanelItemViewItem)
            return false;
        QString key;
        if (item->state.testFlag(QStyle::State_Selected))
            key = Keys::SystemAccentColorLight2 + QStringLiteral("@0.6");
        else if (widget->isEnabled() && item->index.row() == ItemViewStyles::HoveredRow(widget))
            key = grid == ItemViewStyles::Grid::Numeric ? Keys::SubtleFillColor
                                                        : Keys::SystemListLowColor;
        if (!key.isEmpty())
            painter->fillRect(option->rect, VisualTransitions::ResolveColor(key));
        return true;
    }

    bool DrawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget, const QStyle *style) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        if (element != QStyle::CE_ItemViewItem || !item
            || !qobject_cast<const QTableView *>(widget))
            return false;
        const QStringList classes = item->index.data(ItemViewStyles::CellClassRole).toStringList();
        if (classes.isEmpty() && ItemViewStyles::GridOf(widget) == ItemViewStyles::Grid::None)
            return false;
        // Cells with a check box or an icon keep the base layout (and still get our panel).
        if (item->features.testFlag(QStyleOptionViewItem::HasCheckIndicator)
            || item->features.testFlag(QStyleOptionViewItem::HasDecoration))
            return false;
        QStyleOptionViewItem cell(*item);
        Qt::Alignment alignment = cell.displayAlignment;
        if (!classes.isEmpty()) {
            alignment = classes.contains(ItemViewStyles::AlignRightCellClass)
                            ? Qt::AlignRight
                            : (alignment & Qt::AlignHorizontal_Mask);
            alignment |= Qt::AlignVCenter;
            cell.font.setPixelSize(ItemViewStyles::CellFontSize);
        }
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
        const QPalette::ColorGroup group
            = cell.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, cell.state.testFlag(QStyle::State_Selected)
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        const QRect text = cell.rect.adjusted(ItemViewStyles::CellTextMargin, 0,
                                              -ItemViewStyles::CellTextMargin, 0);
        painter->drawText(
            text, int(alignment) | Qt::TextSingleLine,
            QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, text.width()));
        painter->restore();
        return true;
    }
};

// List items: 26 high; a hover shade that fades in and out over 120 ms, the same shade on the
// keyboard's current item while the keyboard drives the list, and the selection shade with
// medium text whatever the pointer or focus; unselected items of the main window's list at 90 %.
class ListPainter final : public IStylePainter
{
public:
    bool DrawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                       QPainter *painter, const QWidget *widget, const QStyle *) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        if (element != QStyle::PE_PanelItemViewItem || !item || !ItemViewStyles::IsList(widget))
            return false;
        const auto *view = static_cast<const QAbstractItemView *>(widget);
        QString key = Keys::SubtleFillColor + QStringLiteral("@0");
        if (item->state.testFlag(QStyle::State_Selected))
            key = Keys::SystemAccentColorLight2 + QStringLiteral("@0.6");
        else if (item->state.testFlag(QStyle::State_MouseOver)
                 || (view->hasFocus() && view->currentIndex() == item->index
                     && WidgetStates::LastInputWasKeyboard()))
            key = Keys::SubtleFillColor;
        const QColor fill = VisualTransitions::Of(view->viewport())
                                .Color(QStringLiteral("row:%1").arg(item->index.row()), key,
                                       Transition{ItemViewStyles::ListHoverFadeMs});
        if (fill.alpha() > 0)
            painter->fillRect(option->rect, fill);
        return true;
    }

    bool DrawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget, const QStyle *style) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        if (element != QStyle::CE_ItemViewItem || !item || !ItemViewStyles::IsList(widget))
            return false;
        QStyleOptionViewItem styled(*item);
        const bool selected = item->state.testFlag(QStyle::State_Selected);
        styled.font.setWeight(selected ? QFont::Medium : QFont::Normal);
        // Item text stays primary, in a disabled list too.
        const QColor text = VisualTransitions::ResolveColor(Keys::TextFillColorPrimary);
        for (QPalette::ColorGroup group :
             {QPalette::Normal, QPalette::Inactive, QPalette::Disabled}) {
            styled.palette.setColor(group, QPalette::Text, text);
            styled.palette.setColor(group, QPalette::HighlightedText, text);
        }
        painter->save();
        if (!selected && StyleClasses::Has(widget, ItemViewStyles::RegularListClass))
            painter->setOpacity(painter->opacity() * ItemViewStyles::RegularListUnselectedOpacity);
        BaseOf(style)->drawControl(element, &styled, painter, widget);
        painter->restore();
        return true;
    }

    std::optional<QSize> SizeFromContents(QStyle::ContentsType type, const QStyleOption *,
                                          const QSize &contents, const QWidget *widget,
                                          const QStyle *) const override
    {
        if (type != QStyle::CT_ItemViewItem || !ItemViewStyles::IsList(widget))
            return std::nullopt;
        return QSize(contents.width(), ItemViewStyles::ListItemHeight);
    }

    // An item's icon is a list icon: 8 in from the item's left, its text 8 after it.
    std::optional<QRect> SubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                        const QWidget *widget, const QStyle *style) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        if (!item || !ItemViewStyles::IsList(widget)
            || !item->features.testFlag(QStyleOptionViewItem::HasDecoration)
            || item->features.testFlag(QStyleOptionViewItem::HasCheckIndicator))
            return std::nullopt;
        const QRect &rect = item->rect;
        const QSize icon = item->decorationSize;
        const QRect iconRect(rect.left() + PathIconStyles::ListIconLeftMargin,
                             rect.top() + (rect.height() - icon.height()) / 2, icon.width(),
                             icon.height());
        switch (element) {
        case QStyle::SE_ItemViewItemDecoration:
            return iconRect;
        case QStyle::SE_ItemViewItemText: {
            // The base style sets the text this far into its box.
            const int textMargin
                = style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, widget) + 1;
            return QRect(
                QPoint(iconRect.right() + 1 + ListIconTextSpacing - textMargin, rect.top()),
                rect.bottomRight());
        }
        default:
            return std::nullopt;
        }
    }

private:
    static constexpr int ListIconTextSpacing = 8;
};

} // namespace

ItemViewStyles::Grid ItemViewStyles::GridOf(const QWidget *view)
{
    if (!qobject_cast<const QTableView *>(view))
        return Grid::None;
    if (StyleClasses::Has(view, DisplayGridClass))
        return Grid::Display;
    if (StyleClasses::Has(view, NumericGridClass))
        return Grid::Numeric;
    return Grid::None;
}

bool ItemViewStyles::IsList(const QWidget *view)
{
    return qobject_cast<const QListView *>(view) && StyleClasses::Has(view, ListClass);
}

int ItemViewStyles::HoveredRow(const QWidget *view)
{
    const QVariant row = view->property(HoverRowProperty);
    return row.isValid() ? row.toInt() : -1;
}

void ItemViewStyles::TrackHoveredRow(QTableView *view)
{
    if (view->property(HoverRowProperty).isValid())
        return;
    view->setProperty(HoverRowProperty, -1);
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(new HoverRowFilter(view));
}

void ItemViewStyles::ApplyGrid(QTableView *view, FlatHeaderView::Look headerLook,
                               bool userArrangesColumns)
{
    auto *header = qobject_cast<FlatHeaderView *>(view->horizontalHeader());
    if (!header) {
        header = new FlatHeaderView(Qt::Horizontal, view);
        view->setHorizontalHeader(header);
    }
    view->setSortingEnabled(false);
    view->setShowGrid(true);
    view->verticalHeader()->hide();
    header->SetLook(headerLook);
    header->setSectionsMovable(userArrangesColumns);
    header->setSectionResizeMode(userArrangesColumns ? QHeaderView::Interactive
                                                     : QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setFocusPolicy(Qt::NoFocus);
    QFont font = header->font();
    font.setPixelSize(CellFontSize);
    header->setFont(font);
    TrackHoveredRow(view);
}

std::shared_ptr<const IStylePainter> ItemViewStyles::MakeGridPainter()
{
    return std::make_shared<GridPainter>();
}

std::shared_ptr<const IStylePainter> ItemViewStyles::MakeListPainter()
{
    return std::make_shared<ListPainter>();
}

} // namespace Qv::Controls::Core::Styles
