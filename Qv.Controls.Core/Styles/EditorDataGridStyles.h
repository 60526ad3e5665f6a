#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace Qv::Controls::Core::Styles {

inline constexpr int EditorDataGridHeaderHeight = 27;
inline constexpr int EditorDataGridRowHeight = 24;
inline constexpr int EditorDataGridFontPixelSize = 12;
// The cell text's inner space on the left and right; the editor's text sits at the same place.
inline constexpr int EditorDataGridCellTextLeft = 12;
inline constexpr int EditorDataGridCellTextRight = 10;
inline constexpr double EditorDataGridSelectionOpacity = 0.6;

// The look of one cell of an editor grid by theme keys.
struct EditorCellLook
{
    QString SelectionFill; // empty when the row is not selected
    double SelectionOpacity = 0.0;
    QString Text;
    QString Separator;

    friend bool operator==(const EditorCellLook &, const EditorCellLook &) = default;
};
// Selected rows take the light accent at 0.6 behind their cells, focused or hovered alike; the
// text stays the primary colour (the disabled one in a disabled grid); cells are separated by
// 1 px lines at their right and bottom.
EditorCellLook ResolveEditorCell(bool selected, bool disabled);

// Draws the cells of an editor grid and makes their editors: a flat line edit that fills the
// cell. Tells its owner of each editor it makes.
class EditorDataGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit EditorDataGridDelegate(QObject *parent, std::function<void(QWidget *)> editorCreated);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    std::function<void(QWidget *)> m_EditorCreated;
};

} // namespace Qv::Controls::Core::Styles
