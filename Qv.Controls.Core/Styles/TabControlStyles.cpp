#include "TabControlStyles.h"

#include "IStylePainter.h"
#include "StyleSetRegistrations.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <memory>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::StyleClasses;

namespace {

const QTabBar *StyledBar(const QWidget *widget)
{
    const auto *bar = qobject_cast<const QTabBar *>(widget);
    return bar && StyleClasses::Has(bar, TabControlStyles::ItemClass) ? bar : nullptr;
}

bool IsStyledControl(const QWidget *widget)
{
    return qobject_cast<const QTabWidget *>(widget)
           && StyleClasses::Has(widget, TabControlStyles::ControlClass);
}

class TabPainter final : public IStylePainter
{
public:
    bool DrawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *, QPainter *,
                       const QWidget *widget, const QStyle *) const override
    {
        // Transparent, borderless pane and no base line under the headers.
        if (element == QStyle::PE_FrameTabWidget && IsStyledControl(widget))
            return true;
        if (element == QStyle::PE_FrameTabBarBase && StyledBar(widget))
            return true;
        return false;
    }

    bool DrawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget, const QStyle *) const override
    {
        const QTabBar *bar = StyledBar(widget);
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (!bar || !tab)
            return false;
        switch (element) {
        case QStyle::CE_TabBarTab:
            PaintPipe(*tab, painter, bar);
            PaintLabel(*tab, painter, bar);
            return true;
        case QStyle::CE_TabBarTabShape:
            PaintPipe(*tab, painter, bar);
            return true;
        case QStyle::CE_TabBarTabLabel:
            PaintLabel(*tab, painter, bar);
            return true;
        default:
            return false;
        }
    }

    std::optional<QSize> SizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                          const QSize &, const QWidget *widget,
                                          const QStyle *) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (type != QStyle::CT_TabBarTab || !tab || !StyledBar(widget))
            return std::nullopt;
        return QSize(TextWidth(*StyledBar(widget), tab->text) + 2 * TabControlStyles::HeaderPadding,
                     TabControlStyles::HeaderHeight);
    }

    std::optional<QRect> SubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                        const QWidget *widget, const QStyle *style) const override
    {
        // Where the bar has less room than the headers want, it narrows them: they give up
        // their padding down to a few pixels before any text is cut.
        if (element == QStyle::SE_TabBarTabText && StyledBar(widget))
            return option->rect.adjusted(TabControlStyles::MinHeaderPadding, 0,
                                         -TabControlStyles::MinHeaderPadding, 0);
        if (element != QStyle::SE_TabWidgetTabContents || !IsStyledControl(widget))
            return std::nullopt;
        return style->subElementRect(QStyle::SE_TabWidgetTabPane, option, widget)
            .adjusted(0, TabControlStyles::ContentTopPadding, 0, 0);
    }

    void Polish(QWidget *widget) const override
    {
        if (auto *bar = const_cast<QTabBar *>(StyledBar(widget)))
            bar->setAttribute(Qt::WA_Hover);
    }

private:
    // Measured as painted, in the focused weight: an escaped "&&" shows one ampersand and a
    // mnemonic marker none.
    static int TextWidth(const QTabBar &bar, const QString &text)
    {
        QFont font = bar.font();
        font.setWeight(QFont::Medium);
        return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
    }

    static void PaintPipe(const QStyleOptionTab &tab, QPainter *painter, const QTabBar *bar)
    {
        const int index = bar->tabAt(tab.rect.center());
        const bool selected = tab.state.testFlag(QStyle::State_Selected);
        const QColor color = VisualTransitions::Of(bar).Color(
            QStringLiteral("pipe:%1").arg(index), selected ? Keys::SystemAccentColor : QString(),
            Transition{TabControlStyles::PipeFadeMs, QEasingCurve::Linear});
        if (color.alpha() == 0)
            return;
        // Under the text, also in a header narrowed below its full padding.
        const int inset = std::clamp((tab.rect.width() - TextWidth(*bar, tab.text)) / 2, 0,
                                     TabControlStyles::HeaderPadding);
        const QRectF pipe(tab.rect.left() + inset,
                          tab.rect.bottom() + 1 - TabControlStyles::PipeBottomMargin
                              - TabControlStyles::PipeHeight,
                          tab.rect.width() - 2 * inset, TabControlStyles::PipeHeight);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawRoundedRect(pipe, 1, 1);
        painter->restore();
    }

    // Primary text in every state, the disabled one included; medium weight while focused.
    static void PaintLabel(const QStyleOptionTab &tab, QPainter *painter, const QTabBar *bar)
    {
        painter->save();
        QFont font = bar->font();
        font.setWeight(tab.state.testFlag(QStyle::State_HasFocus) ? QFont::Medium : QFont::Normal);
        painter->setFont(font);
        painter->setPen(VisualTransitions::ResolveColor(Keys::TextFillColorPrimary));
        painter->drawText(tab.rect, Qt::AlignCenter | Qt::TextShowMnemonic, tab.text);
        painter->restore();
    }
};

void ApplyItem(QWidget *widget)
{
    auto *bar = qobject_cast<QTabBar *>(widget);
    if (!bar)
        return;
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setAttribute(Qt::WA_Hover);
}

} // namespace

// Header font sizes: the size classes follow the item class, so they win where both stand.
void RegisterTabControlStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QTabBar[styleClass~="regularTabItem"] { font-size: 13px; }
QTabBar[styleClass~="largeTabItem"] { font-size: 16px; }
QTabBar[styleClass~="mediumTabItem"] { font-size: 14px; }
)"));
    family.AddClass(TabControlStyles::ControlClass, [](QWidget *widget) {
        if (auto *tabs = qobject_cast<QTabWidget *>(widget))
            tabs->setContentsMargins(0, 0, 0, 0);
    });
    for (const QString &styleClass : {TabControlStyles::ItemClass, TabControlStyles::LargeItemClass,
                                      TabControlStyles::MediumItemClass})
        family.AddClass(styleClass, &ApplyItem);
    family.AddPainter(std::make_shared<TabPainter>());
}

} // namespace Qv::Controls::Core::Styles
