#include "MenuItemStyles.h"

#include "IStylePainter.h"
#include "RoundedFrame.h"
#include "StyleSetRegistrations.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/DropDownButton.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

#include <memory>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::PathData;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;
using Kind = MenuItemStyles::Kind;

namespace {

// The platform's check mark, drawn in the toggle column of checkable entries.
const QString CheckData = QStringLiteral(
    "M5.5 10.586 1.707 6.793A1 1 0 0 0 .293 8.207l4.5 4.5a1 1 0 0 0 1.414 0l11-11A1 1 0 0 0 "
    "15.793.293L5.5 10.586Z");
// The submenu chevron: a filled right-pointing V, 6 by 12.
const QString ChevronData = QStringLiteral("M0,0.9 L0.9,0 L6,6 L0.9,12 L0,11.1 L4.3,6 Z");
// The highlight of an entry inside a menu stands this far in from the menu's sides.
constexpr int HighlightInset = 4;
constexpr double HighlightRadius = 3;
// A separator is a 1 px line with 4 px above and below.
constexpr int SeparatorHeight = 9;
constexpr int MenuVerticalMargin = 4;

const QPainterPath &Path(const QString &data)
{
    static QHash<QString, QPainterPath> s_Paths;
    auto it = s_Paths.find(data);
    if (it == s_Paths.end())
        it = s_Paths.insert(data, PathData::Parse(data));
    return *it;
}

bool IsDropDownMenu(const QWidget *widget)
{
    const auto *menu = qobject_cast<const QMenu *>(widget);
    return menu && qobject_cast<const DropDownButton *>(menu->parentWidget())
           && StyleClasses::Has(menu->parentWidget(), QStringLiteral("dropDownToolbarButton"));
}

// The overlay the platform draws behind an entry under the pointer, selected from the keyboard
// or pressed; none at rest.
QString Overlay(QStyle::State state)
{
    if (!state.testFlag(QStyle::State_Enabled))
        return {};
    if (state.testFlag(QStyle::State_Sunken))
        return Keys::SystemListMediumColor;
    if (state.testFlag(QStyle::State_Selected))
        return Keys::SystemListLowColor;
    return {};
}

// Access keys are underlined in menu bars and menus only while Alt is held, as desktop programs
// on Linux show them; a menu opened with Alt (Alt+F) or the menu bar walked from the keyboard
// keeps them until that menu closes or the bar loses the focus.
class AccessKeyCues final : public QObject
{
public:
    static AccessKeyCues &Instance()
    {
        static QPointer<AccessKeyCues> s_Cues;
        if (!s_Cues) {
            s_Cues = new AccessKeyCues(qApp);
            qApp->installEventFilter(s_Cues);
        }
        return *s_Cues;
    }

    bool Shown() const { return m_AltDown || m_KeyboardMenu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt) {
                const bool down = event->type() == QEvent::KeyPress;
                Change(down, !down && KeyboardMenuOpen());
                break;
            }
            [[fallthrough]];
        case QEvent::Hide:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            if (m_KeyboardMenu)
                // Whether a menu is still open from the keyboard is settled once the event is
                // over (Escape leaving the bar, a menu closing into its parent).
                QMetaObject::invokeMethod(
                    this, [this] { Change(m_AltDown, m_KeyboardMenu && KeyboardMenuOpen()); },
                    Qt::QueuedConnection);
            break;
        case QEvent::ApplicationDeactivate:
            Change(false, false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;

    // A menu shown, or a menu bar walked from the keyboard (it holds the focus and an entry).
    static bool KeyboardMenuOpen()
    {
        if (qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            return true;
        const auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget());
        return bar && bar->activeAction();
    }

    void Change(bool altDown, bool keyboardMenu)
    {
        const bool shown = Shown();
        m_AltDown = altDown;
        m_KeyboardMenu = keyboardMenu;
        if (shown == Shown())
            return;
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->isVisible()
                && (qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget)))
                widget->update();
    }

    bool m_AltDown = false;
    bool m_KeyboardMenu = false;
};

int MnemonicFlag()
{
    return AccessKeyCues::Instance().Shown() ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
}

class MenuPainter final : public IStylePainter
{
public:
    bool DrawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget, const QStyle *) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!item)
            return false;
        if (element == QStyle::CE_MenuItem && qobject_cast<const QMenu *>(widget)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                painter->fillRect(
                    QRect(item->rect.left(), item->rect.center().y(), item->rect.width(), 1),
                    VisualTransitions::ResolveColor(Keys::ControlStrokeColorDisabled));
                return true;
            }
            if (item->menuItemType == QStyleOptionMenuItem::EmptyArea
                || item->menuItemType == QStyleOptionMenuItem::Scroller
                || item->menuItemType == QStyleOptionMenuItem::TearOff)
                return false;
            PaintEntry(*item, painter, static_cast<const QMenu *>(widget));
            return true;
        }
        if (element == QStyle::CE_MenuBarItem && qobject_cast<const QMenuBar *>(widget)) {
            PaintBarEntry(*item, painter);
            return true;
        }
        if (element == QStyle::CE_MenuBarEmptyArea && qobject_cast<const QMenuBar *>(widget))
            return true;
        return false;
    }

    // The popup: its background and a 1 px border.
    bool DrawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                       QPainter *painter, const QWidget *widget, const QStyle *) const override
    {
        if (!qobject_cast<const QMenu *>(widget))
            return false;
        if (element == QStyle::PE_PanelMenu) {
            painter->fillRect(option->rect,
                              VisualTransitions::ResolveColor(Keys::MenuFlyoutPresenterBackground));
            return true;
        }
        if (element == QStyle::PE_FrameMenu) {
            painter->save();
            painter->setPen(VisualTransitions::ResolveColor(Keys::MenuFlyoutPresenterBorderBrush));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return true;
        }
        return false;
    }

    std::optional<QSize> SizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                          const QSize &contents, const QWidget *widget,
                                          const QStyle *) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!item)
            return std::nullopt;
        const MenuItemStyles::Metrics m = MenuItemStyles::MetricsOf(widget);
        // A bar held lower than its entries (the locations editor's 24 px bar) would otherwise
        // hide them all behind its overflow button.
        if (type == QStyle::CT_MenuBarItem && qobject_cast<const QMenuBar *>(widget))
            return QSize(contents.width() + m.Padding.left() + m.Padding.right(),
                         std::min(m.Height, widget->maximumHeight()));
        if (type != QStyle::CT_MenuItem || !qobject_cast<const QMenu *>(widget))
            return std::nullopt;
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return QSize(contents.width(), SeparatorHeight);
        int width = m.Padding.left() + contents.width() + m.Padding.right();
        if (item->menuHasCheckableItems)
            width += MenuItemStyles::IconSize + m.IconMargin.left() + m.IconMargin.right();
        if (item->maxIconWidth > 0 || m.KeepsIconColumn)
            width += MenuItemStyles::IconSize + m.IconMargin.left() + m.IconMargin.right();
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
            width += MenuItemStyles::ChevronSize.width() + m.ChevronMargin.left()
                     + m.ChevronMargin.right();
        else
            width += m.TrailingRoom;
        if (item->text.contains(u'\t'))
            width += m.ShortcutMargin.left() + m.ShortcutMargin.right();
        const int height = m.Height > 0 ? m.Height
                                        : std::max(contents.height(), MenuItemStyles::IconSize)
                                              + m.Padding.top() + m.Padding.bottom();
        return QSize(width, height);
    }

    std::optional<int> PixelMetric(QStyle::PixelMetric metric, const QStyleOption *,
                                   const QWidget *widget) const override
    {
        if (qobject_cast<const QMenu *>(widget)) {
            switch (metric) {
            case QStyle::PM_SmallIconSize:
                return MenuItemStyles::IconSize;
            case QStyle::PM_MenuHMargin:
                return 0;
            case QStyle::PM_MenuVMargin:
                return MenuVerticalMargin;
            case QStyle::PM_MenuPanelWidth:
                return 1;
            default:
                break;
            }
        }
        if (qobject_cast<const QMenuBar *>(widget)) {
            switch (metric) {
            case QStyle::PM_MenuBarVMargin:
            case QStyle::PM_MenuBarHMargin:
            case QStyle::PM_MenuBarPanelWidth:
            case QStyle::PM_MenuBarItemSpacing:
                return 0;
            default:
                break;
            }
        }
        return std::nullopt;
    }

    std::optional<int> StyleHint(QStyle::StyleHint hint, const QStyleOption *,
                                 const QWidget *widget, QStyleHintReturn *) const override
    {
        if (hint == QStyle::SH_UnderlineShortcut
            && (qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget)))
            return AccessKeyCues::Instance().Shown() ? 1 : 0;
        return std::nullopt;
    }

    void Polish(QWidget *widget) const override
    {
        // The cues must be watching before the first Alt reaches a menu bar.
        if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QMenu *>(widget))
            AccessKeyCues::Instance();
        if (qobject_cast<QMenuBar *>(widget) && MenuItemStyles::KindOf(widget) == Kind::Main)
            widget->setFixedHeight(MenuItemStyles::MainBarHeight);
    }

private:
    // An entry that opens a submenu of the parent kind only greys its text when disabled.
    static bool OpensParentMenu(const QStyleOptionMenuItem &item, const QMenu *menu)
    {
        if (item.menuItemType != QStyleOptionMenuItem::SubMenu)
            return false;
        const QAction *action = menu->actionAt(item.rect.center());
        return action && action->menu()
               && StyleClasses::Has(action->menu(), MenuItemStyles::ParentClass);
    }

    static void PaintEntry(const QStyleOptionMenuItem &item, QPainter *painter, const QMenu *menu)
    {
        const MenuItemStyles::Metrics m = MenuItemStyles::MetricsOf(menu);
        const bool enabled = item.state.testFlag(QStyle::State_Enabled);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (const QString overlay = Overlay(item.state); !overlay.isEmpty())
            RoundedFrame::Paint(painter,
                                QRectF(item.rect).adjusted(HighlightInset, 1, -HighlightInset, -1),
                                HighlightRadius, VisualTransitions::ResolveColor(overlay),
                                QColor(Qt::transparent), 0);
        if (!enabled && !OpensParentMenu(item, menu))
            painter->setOpacity(painter->opacity() * m.DisabledOpacity);

        QRect content
            = item.rect.marginsRemoved(QMargins(m.Padding.left(), 0, m.Padding.right(), 0));
        const QColor text = VisualTransitions::ResolveColor(enabled ? Keys::TextFillColorPrimary
                                                                    : Keys::TextFillColorDisabled);
        const auto column = [&](bool present) {
            if (!present)
                return QRect();
            const QRect box(content.left() + m.IconMargin.left(),
                            content.center().y() + 1 - MenuItemStyles::IconSize / 2,
                            MenuItemStyles::IconSize, MenuItemStyles::IconSize);
            content.setLeft(box.right() + 1 + m.IconMargin.right());
            return box;
        };
        if (const QRect check = column(item.menuHasCheckableItems); item.checked && check.isValid())
            PathIconEngine::DrawPath(painter, Path(CheckData), QRectF(check).adjusted(2, 2, -2, -2),
                                     0, text);
        if (const QRect icon = column(item.maxIconWidth > 0 || m.KeepsIconColumn); icon.isValid())
            PaintIcon(item, painter, menu, icon, m);

        if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
            const QSize size = MenuItemStyles::ChevronSize;
            const QRect chevron(content.right() - m.ChevronMargin.right() - size.width() + 1,
                                content.center().y() + 1 - size.height() / 2, size.width(),
                                size.height());
            PathIconEngine::DrawPath(painter, Path(ChevronData), chevron, 0, text);
            content.setRight(chevron.left() - m.ChevronMargin.left() - 1);
        } else {
            content.setRight(content.right() - m.TrailingRoom);
        }
        const QString label = item.text.section(u'\t', 0, 0);
        const QString shortcut = item.text.section(u'\t', 1);
        painter->setPen(text);
        painter->setFont(item.font);
        painter->drawText(
            content, Qt::AlignLeft | Qt::AlignVCenter | MnemonicFlag() | Qt::TextSingleLine, label);
        if (!shortcut.isEmpty()) {
            painter->setPen(VisualTransitions::ResolveColor(enabled ? Keys::TextFillColorSecondary
                                                                    : Keys::TextFillColorDisabled));
            painter->drawText(content.adjusted(0, 0, -m.ShortcutMargin.right(), 0),
                              Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
        }
        painter->restore();
    }

    // An icon set as a path icon takes its colour from the resolver (the pointer and a press
    // brighten it, keyboard selection alone does not); any other icon draws itself.
    static void PaintIcon(const QStyleOptionMenuItem &item, QPainter *painter, const QMenu *menu,
                          const QRect &box, const MenuItemStyles::Metrics &m)
    {
        const QAction *action = menu->actionAt(item.rect.center());
        const auto icon = PathIconStyles::IconOf(action);
        const bool enabled = item.state.testFlag(QStyle::State_Enabled);
        if (!icon) {
            if (!item.icon.isNull())
                item.icon.paint(painter, box, Qt::AlignCenter,
                                enabled ? QIcon::Normal : QIcon::Disabled);
            return;
        }
        PathIconStyles::State state;
        state.IconEnabled = action->isEnabled();
        state.HostEnabled = enabled;
        state.HostPointerOver = item.state.testFlag(QStyle::State_Selected)
                                && item.rect.contains(menu->mapFromGlobal(QCursor::pos()));
        state.HostPressed = item.state.testFlag(QStyle::State_Sunken);
        const QString key = PathIconStyles::ColorKey(m.IconHost, icon->StyleClasses, state);
        if (const auto path = ThemeRegistry::Current().Geometry(icon->GeometryKey))
            PathIconEngine::DrawPath(painter, *path, box, 0, VisualTransitions::ResolveColor(key));
    }

    static void PaintBarEntry(const QStyleOptionMenuItem &item, QPainter *painter)
    {
        const bool enabled = item.state.testFlag(QStyle::State_Enabled);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (const QString overlay = Overlay(item.state); !overlay.isEmpty())
            RoundedFrame::Paint(painter, QRectF(item.rect).adjusted(1, 2, -1, -2), HighlightRadius,
                                VisualTransitions::ResolveColor(overlay), QColor(Qt::transparent),
                                0);
        painter->setPen(VisualTransitions::ResolveColor(enabled ? Keys::TextFillColorPrimary
                                                                : Keys::TextFillColorDisabled));
        painter->setFont(item.font);
        painter->drawText(item.rect, Qt::AlignCenter | MnemonicFlag() | Qt::TextSingleLine,
                          item.text);
        painter->restore();
    }
};

} // namespace

MenuItemStyles::Kind MenuItemStyles::KindOf(const QWidget *menuOrBar)
{
    if (qobject_cast<const QMenuBar *>(menuOrBar)) {
        if (StyleClasses::Has(menuOrBar, DialogClass))
            return Kind::Dialog;
        return StyleClasses::Has(menuOrBar, MainClass) ? Kind::Main : Kind::Default;
    }
    if (IsDropDownMenu(menuOrBar))
        return Kind::DropDown;
    if (StyleClasses::Has(menuOrBar, PresetClass))
        return Kind::Preset;
    if (StyleClasses::Has(menuOrBar, ContextClass))
        return Kind::Context;
    if (StyleClasses::Has(menuOrBar, SubClass) || StyleClasses::Has(menuOrBar, ParentClass))
        return Kind::Sub;
    return Kind::Default;
}

MenuItemStyles::Metrics MenuItemStyles::MetricsOf(const QWidget *menuOrBar)
{
    Metrics m;
    const bool bar = qobject_cast<const QMenuBar *>(menuOrBar) != nullptr;
    switch (KindOf(menuOrBar)) {
    case Kind::Main:
        m.Height = MainBarHeight;
        m.Padding = {10, 0, 10, 0};
        break;
    case Kind::Dialog:
        m.Height = EntryHeight;
        m.Padding = {10, 0, 10, 0};
        break;
    case Kind::Sub:
        m.Height = EntryHeight;
        m.Padding = {10, 0, 10, 0};
        m.IconMargin = {0, 0, 10, 0};
        // The chevron itself has no margin; the platform's gap keeps it off the header.
        m.ChevronMargin = {24, 0, 0, 0};
        m.DisabledOpacity = DisabledSubOpacity;
        break;
    case Kind::Context:
        m.Padding = {15, 5, 0, 5};
        // The platform's entry keeps columns at its right for a shortcut and a chevron even
        // where it has neither, so the text never meets the border: it ends as far from the
        // right edge as it starts from the left.
        m.TrailingRoom = m.Padding.left();
        m.IconMargin = {0, 0, 10, 0};
        m.ChevronMargin = {24, 0, 10, 0};
        m.IconHost = PathIconStyles::Host::ContextMenuItem;
        break;
    case Kind::DropDown:
        m.Height = DropDownEntryHeight;
        m.Padding = {8, 3, 0, 5};
        m.IconMargin = {8, 0, 8, 0};
        m.ChevronMargin = {24, 0, 10, 0};
        m.IconHost = PathIconStyles::Host::DropDownMenuItem;
        break;
    case Kind::Preset:
        m.Height = PresetEntryHeight;
        m.Padding = {5, 0, 12, 0};
        // Every entry holds the default's chevron, shown or not.
        m.IconMargin = {0, 0, 10, 0};
        m.KeepsIconColumn = true;
        break;
    case Kind::Default:
        // The platform's narrow entries; a plain menu bar is as high as the main one.
        m.Height = bar ? MainBarHeight : 0;
        m.Padding = bar ? QMargins(10, 0, 10, 0) : QMargins(11, 4, 11, 7);
        m.IconMargin = {0, 0, 10, 0};
        m.ChevronMargin = {24, 0, 0, 0};
        break;
    }
    m.ShortcutMargin = StyleClasses::Has(menuOrBar, ShortcutClass) ? QMargins(24, 0, 12, 0)
                                                                   : QMargins(24, 0, 0, 0);
    return m;
}

// Menu and menu-bar backgrounds come from the sheet (the baseline draws the popup frame);
// entries, their sizes, icons and chevrons from the painter.
void RegisterMenuItemStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QMenuBar[styleClass~="mainMenuItem"] { background-color: ${SolidBackgroundFillColorBase}; }
QMenuBar[styleClass~="dialogMenuItem"] { background-color: ${SolidBackgroundFillColorSecondary}; }
)"));
    family.AddPainter(std::make_shared<MenuPainter>());
}

} // namespace Qv::Controls::Core::Styles
