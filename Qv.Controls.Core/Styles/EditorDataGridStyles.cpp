#include "EditorDataGridStyles.h"

#include "StyleSetRegistrations.h"

#include "../Internal/ObjectTableModel.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::ThemeRegistry;

EditorCellLook ResolveEditorCell(bool selected, bool disabled)
{
    EditorCellLook look;
    if (selected) {
        look.SelectionFill = QStringLiteral("SystemAccentColorLight2");
        look.SelectionOpacity = EditorDataGridSelectionOpacity;
    }
    look.Text = disabled ? QStringLiteral("TextFillColorDisabled")
                         : QStringLiteral("TextFillColorPrimary");
    look.Separator = disabled ? QStringLiteral("ControlStrokeColorDisabled")
                              : QStringLiteral("ControlStrokeColorDefault");
    return look;
}

EditorDataGridDelegate::EditorDataGridDelegate(QObject *parent,
                                               std::function<void(QWidget *)> editorCreated)
    : QStyledItemDelegate(parent)
    , m_EditorCreated(std::move(editorCreated))
{ }

void EditorDataGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const ThemeRegistry &registry = ThemeRegistry::Current();
    const EditorCellLook look = ResolveEditorCell(option.state & QStyle::State_Selected,
                                                  !(option.state & QStyle::State_Enabled));
    const QRect cell = option.rect;
    painter->save();
    if (!look.SelectionFill.isEmpty()) {
        painter->setOpacity(look.SelectionOpacity);
        painter->fillRect(cell, registry.Color(look.SelectionFill));
        painter->setOpacity(1.0);
    }
    const QColor separator = registry.Color(look.Separator);
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), separator);
    painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), separator);
    const QRect textRect
        = cell.adjusted(EditorDataGridCellTextLeft, 0, -EditorDataGridCellTextRight, -1);
    painter->setFont(option.font);
    painter->setPen(registry.Color(look.Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, textRect.width()));
    painter->restore();
}

QWidget *EditorDataGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *box = qobject_cast<QLineEdit *>(editor)) {
        const auto *model = qobject_cast<const Internal::ObjectTableModel *>(index.model());
        const QString name = model && index.column() < int(model->Columns().size())
                                 ? model->Columns()[std::size_t(index.column())].EditorName
                                 : QString();
        box->setObjectName(name.isEmpty() ? QStringLiteral("CellEditor") : name);
        box->setFrame(false);
    }
    if (m_EditorCreated)
        m_EditorCreated(editor);
    return editor;
}

void EditorDataGridDelegate::updateEditorGeometry(QWidget *editor,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &) const
{
    // The editor covers the cell but leaves its separators showing.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

namespace {

void ApplyEditorDataGridSizes(QWidget *widget)
{
    auto *grid = qobject_cast<QTableView *>(widget);
    if (!grid)
        return;
    QFont font = grid->font();
    font.setPixelSize(EditorDataGridFontPixelSize);
    grid->setFont(font);
    grid->setShowGrid(false);
    grid->setSortingEnabled(false);
    grid->setWordWrap(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(EditorDataGridRowHeight);
    grid->verticalHeader()->setMinimumSectionSize(EditorDataGridRowHeight);
    QHeaderView *header = grid->horizontalHeader();
    header->setFixedHeight(EditorDataGridHeaderHeight);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignBottom);
    header->setFocusPolicy(Qt::NoFocus);
    // Captions take no pointer input: no sorting, moving or resizing starts from them.
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

void RegisterEditorDataGridStyles(StyleFamily &family)
{
    family.AddClass(QStringLiteral("editorDataGrid"), &ApplyEditorDataGridSizes);
    family.AddSheet(QStringLiteral(R"(
QTableView[styleClass~="editorDataGrid"] {
    background-color: ${ContentBackgroundColor};
    color: ${TextFillColorPrimary};
    border: 1px solid ${ControlStrokeColorDefault};
    selection-background-color: transparent;
    outline: 0px;
}
QTableView[styleClass~="editorDataGrid"]:disabled {
    background-color: ${ControlFillColorDisabled};
    color: ${TextFillColorDisabled};
    border-color: ${ControlStrokeColorDisabled};
}
QTableView[styleClass~="editorDataGrid"] QHeaderView {
    background-color: ${SystemChromeMediumColor};
    border: none;
}
QTableView[styleClass~="editorDataGrid"] QHeaderView::section,
QTableView[styleClass~="editorDataGrid"] QHeaderView::section:disabled {
    background-color: ${SystemChromeMediumColor};
    color: ${TextFillColorPrimary};
    border: none;
    border-right: 1px solid ${ControlStrokeColorDefault};
    border-bottom: 1px solid ${ControlStrokeColorDefault};
    padding: 3px 10px 6px 10px;
    font-weight: normal;
}
QTableView[styleClass~="editorDataGrid"] QLineEdit {
    background-color: ${ControlFillColorDefault};
    color: ${TextFillColorPrimary};
    border: none;
    border-radius: 0px;
    padding: 0px 10px 0px 11px;
    margin: 0px;
}
QTableView[styleClass~="editorDataGrid"] QLineEdit:focus,
QTableView[styleClass~="editorDataGrid"] QLineEdit:hover {
    background-color: ${SystemChromeAltLowColor};
    color: ${TextFillColorPrimary};
}
)"));
}

} // namespace Qv::Controls::Core::Styles
