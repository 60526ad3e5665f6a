#pragma once

#include <QFrame>

QT_BEGIN_NAMESPACE
class QListView;
QT_END_NAMESPACE

namespace Qv::Controls::Core {
class Dropdown;
}

namespace Qv::Controls::Core::Internal {

// The drop-down of a Dropdown: a popup window with the list, as wide as the box and placed
// under it (above it when the screen has no room below). It fades in and tells its owner when
// it has opened and closed, however it closed (a commit, Escape, a click outside).
class DropdownPopup final : public QFrame
{
    Q_OBJECT

public:
    // The list's height, its border included, is at most this; it shows whole rows only, so the
    // wheel never scrolls past the last one.
    static constexpr int MaxDropDownHeight = 200;

    explicit DropdownPopup(Dropdown *owner);

    QListView *List() const { return m_List; }
    void ShowBelow(QWidget *anchor);

signals:
    void Opened();
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Dropdown *m_Owner;
    QListView *m_List;
};

} // namespace Qv::Controls::Core::Internal
