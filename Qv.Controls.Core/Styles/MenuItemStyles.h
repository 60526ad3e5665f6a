#pragma once

#include "PathIconStyles.h"

#include <QMargins>
#include <QSize>
#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// Menu entries. Qt's entries are actions, not widgets, so the kind's class goes on the menu bar
// or menu and every entry of it shares that kind: `mainMenuItem` and `dialogMenuItem` on a menu
// bar, `subMenuItem` and `contextMenuItem` on a menu, `shortcutMenuItem` added to either menu
// kind; entries that open a submenu take the `parentMenuItem` chevron; a drop-down toolbar
// button's menu and a list of presets have kinds of their own. Entries keep primary text in every
// state with the platform's pointer-over and pressed overlays behind them; disabled entries take
// the disabled text (sub-menu entries also fade to 70 %).
class MenuItemStyles final
{
public:
    enum class Kind { Default, Main, Dialog, Sub, Context, DropDown, Preset };

    static inline const QString MainClass = QStringLiteral("mainMenuItem");
    static inline const QString DialogClass = QStringLiteral("dialogMenuItem");
    static inline const QString ParentClass = QStringLiteral("parentMenuItem");
    static inline const QString SubClass = QStringLiteral("subMenuItem");
    static inline const QString ContextClass = QStringLiteral("contextMenuItem");
    static inline const QString ShortcutClass = QStringLiteral("shortcutMenuItem");
    // A menu listing presets: the platform's entries, 26 high with the name 5 px in.
    static inline const QString PresetClass = QStringLiteral("presetMenuItem");

    // The main window's menu bar is 24 high and its entries fill it with their text centred;
    // entries inside menus and of dialog menu bars are 28.
    static constexpr int MainBarHeight = 24;
    static constexpr int EntryHeight = 28;
    static constexpr int DropDownEntryHeight = 30;
    static constexpr int PresetEntryHeight = 26;
    static constexpr int IconSize = 14;
    static constexpr double DisabledSubOpacity = 0.7;
    static constexpr QSize ChevronSize{6, 12};

    struct Metrics
    {
        // 0: the text's height plus the vertical padding.
        int Height = 0;
        QMargins Padding;
        // Space around the icon column (and the check column) of an entry.
        QMargins IconMargin;
        QMargins ChevronMargin;
        QMargins ShortcutMargin;
        // Room kept at the right of an entry that opens no submenu, beyond its padding.
        int TrailingRoom = 0;
        // The icon column stands even when no entry has an icon, so texts keep their place.
        bool KeepsIconColumn = false;
        double DisabledOpacity = 1;
        PathIconStyles::Host IconHost = PathIconStyles::Host::SubMenuItem;
    };

    static Kind KindOf(const QWidget *menuOrBar);
    static Metrics MetricsOf(const QWidget *menuOrBar);
};

} // namespace Qv::Controls::Core::Styles
