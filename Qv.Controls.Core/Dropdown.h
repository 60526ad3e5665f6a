#pragma once

#include "ItemRole.h"

#include <Qv.Library/Interfaces/INamedItem.h>
#include <Qv.Platform.Widgets/ValueSource.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.Platform/ObservableListModel.h>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <type_traits>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QListView;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

namespace Internal {
class DropdownPopup;
class FrameTransition;
class ValueTransition;
} // namespace Internal

namespace Styles {
struct DropdownState;
}

// The pick-one-from-a-list field: a box that shows the host's Text (the name of the current
// choice) and opens a list of named items. The keyboard walks a highlight through the open list
// without changing the value; only Enter, Tab or a click on an item commits, and a commit writes
// SelectedItem. Typing neither searches nor filters; the wheel does nothing. Only a named item
// (Qv::Library::Interfaces::INamedItem) can be committed. The whole control is one tab stop.
class Dropdown final : public QWidget
{
    Q_OBJECT

public:
    // The role under which the list's model says whether a row's item is a named item.
    static constexpr int IsNamedItemRole = ItemRole + 1;

    explicit Dropdown(QWidget *parent = nullptr);
    ~Dropdown() override;

    // The items offered, followed as the list changes; each is a pointer or shared pointer to a
    // named item (or a named item held by value), shown by its Name. nullptr offers nothing.
    template<typename T>
    void SetItemsSource(Qv::Platform::ObservableList<T> *items);
    // The list's model: the item under ItemRole, its Name as display text (empty while locked).
    QAbstractItemModel *ItemsModel() const;

    // The committed item, as the QVariant the items source's element was wrapped in (a
    // std::shared_ptr<Location>, a Body*, ...); never cleared by the control.
    const QVariant &SelectedItem() const { return m_SelectedItem; }
    void SetSelectedItem(const QVariant &item);
    // Binds SelectedItem two-way: commits are written to the source, and the source's value is
    // taken now and whenever RefreshSelectedItemFromSource is called.
    void BindSelectedItem(Qv::Platform::Widgets::ValueSource<QVariant>::Reader read,
                          Qv::Platform::Widgets::ValueSource<QVariant>::Writer write);
    void RefreshSelectedItemFromSource();

    // The text shown in the box; the host sets it (the control never writes it).
    const QString &Text() const { return m_Text; }
    void SetText(const QString &text);

    // While locked the control is disabled, its list shows no texts and its keys do nothing.
    bool IsLocked() const { return m_IsLocked; }
    void SetIsLocked(bool locked);

    bool IsDropDownOpen() const;
    // The highlighted row of the open list, -1 for none.
    int HighlightIndex() const { return m_Highlight; }
    // The list of the drop-down (for tests and the gallery).
    QListView *ListView() const;
    QWidget *Popup() const;

    // Opens the list with no highlight, as a click does.
    void OpenDropDown();
    // Closes the list without committing.
    void CloseDropDown();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void SelectedItemChanged(const QVariant &item);
    void DropDownOpened();
    void DropDownClosed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template<typename T>
    static const Qv::Library::Interfaces::INamedItem *NamedOf(const T &item);

    void SetModel(QAbstractItemModel *model);
    int ItemCount() const;
    void SetHighlight(int index);
    void CommitItem(int index);
    bool TryCommitHighlightedItem();
    void CloseWithoutCommitting();
    void OpenAndHighlight(bool first);
    void MoveHighlightDown();
    void MoveHighlightUp();
    void HandleOpenListKey(QKeyEvent *event);
    void OnDropDownOpened();
    void OnDropDownClosed();
    Styles::DropdownState CurrentState() const;
    void UpdateLook();

    QAbstractItemModel *m_Model = nullptr;
    Internal::DropdownPopup *m_Popup = nullptr;
    Internal::FrameTransition *m_Frame = nullptr;
    Internal::ValueTransition *m_Glyph = nullptr;
    QVariant m_SelectedItem;
    QString m_Text;
    bool m_IsLocked = false;
    int m_Highlight = -1;
    Qv::Platform::Widgets::ValueSource<QVariant> m_Source;
};

template<typename T>
const Qv::Library::Interfaces::INamedItem *Dropdown::NamedOf(const T &item)
{
    using Named = Qv::Library::Interfaces::INamedItem;
    if constexpr (std::is_pointer_v<T>) {
        if constexpr (std::is_polymorphic_v<std::remove_cv_t<std::remove_pointer_t<T>>>)
            return dynamic_cast<const Named *>(item);
        else
            return nullptr;
    } else if constexpr (requires { item.get(); }) {
        return NamedOf(item.get());
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const Named *>(&item);
    } else {
        return nullptr;
    }
}

template<typename T>
void Dropdown::SetItemsSource(Qv::Platform::ObservableList<T> *items)
{
    if (!items) {
        SetModel(nullptr);
        return;
    }
    QPointer<Dropdown> self(this);
    SetModel(new Qv::Platform::ObservableListModel(
        items,
        [items, self](int row, int role) -> QVariant {
            const T &item = items->At(row);
            const auto *named = NamedOf(item);
            switch (role) {
            case Qt::DisplayRole:
                return named && self && !self->IsLocked() ? named->Name() : QString();
            case ItemRole:
                return QVariant::fromValue(item);
            case IsNamedItemRole:
                return named != nullptr;
            default:
                return {};
            }
        },
        this));
}

} // namespace Qv::Controls::Core
