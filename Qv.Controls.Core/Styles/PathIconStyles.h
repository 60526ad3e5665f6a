#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QAction;
class QObject;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// A vector icon as a view places it: a geometry of the theme (by key) and the icon's own style
// classes (`glyphType1` … `glyphType12`, `listPathIcon`). A `Path` rather than a `PathIcon` (a
// plain shape as content) takes the path margins of the button families. A size the view gives
// the icon itself wins over the box its host's family gives it.
struct PathIconSpec
{
    QString GeometryKey;
    QStringList StyleClasses;
    bool IsPath = false;
    QSize Size = {};

    bool operator==(const PathIconSpec &) const = default;
};

// The colours of icons: the list icon, the twelve icon colour classes with their one disabled
// colour, and what each place an icon can stand in (a button of some family, a menu entry)
// makes of them. One resolver answers for every place, so the looks that several families give
// one icon are settled in one table.
class PathIconStyles final
{
public:
    static constexpr int GlyphTypeCount = 12;
    static inline const QString ListIconClass = QStringLiteral("listPathIcon");
    static constexpr int ListIconSize = 14;
    static constexpr int ListIconLeftMargin = 8;

    // Where an icon stands.
    enum class Host {
        // On its own (in a list item, beside a label).
        Loose,
        // The content of a regular, repeat or run button.
        RegularButton,
        InlineButton,
        ToolbarButton,
        DropDownToolbarButton,
        // An entry of a drop-down toolbar button's menu, of a menu, of a context menu.
        DropDownMenuItem,
        SubMenuItem,
        ContextMenuItem,
        // A button whose family leaves its icon alone: the icon takes the button's text colour.
        Uncoloured,
    };

    struct State
    {
        bool IconEnabled = true;
        bool HostEnabled = true;
        bool HostPointerOver = false;
        bool HostPressed = false;
    };

    // `glyphType3` gives 3; no colour class gives 0.
    static int GlyphType(const QStringList &iconClasses);
    // The icon's colour key; empty when no style colours it (it takes its host's text colour).
    static QString ColorKey(Host host, const QStringList &iconClasses, State state);

    // A button's content icon: kept on the button for the painters, and given to the button as
    // its QIcon too (for its size and for code that reads the icon).
    static void SetIcon(QAbstractButton *button, const PathIconSpec &icon);
    // A menu entry's icon.
    static void SetIcon(QAction *action, const PathIconSpec &icon);
    static std::optional<PathIconSpec> IconOf(const QObject *buttonOrAction);
};

} // namespace Qv::Controls::Core::Styles
