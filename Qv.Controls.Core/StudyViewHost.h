#pragma once

#include "ConventionDataTemplateSelector.h"

#include <Qv.Platform/ObservableList.h>

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace Qv::Controls::Core {

// The study area of the main window: one view per open study, each built once, and only the
// selected study's view shown. Switching studies changes visibility, never rebuilds, so a
// study's scroll position, column layout and graph state survive. Views are cached by item
// identity and released when their item leaves the source.
//
// A view built in parts (IPartBuiltView) is finished one part per turn of the event loop and shown
// once complete; until then the view shown before stays. Its factory may leave it unparented: it is
// then put under the host in a turn of its own before its parts. Selecting another item meanwhile
// builds that item's view instead; the half-built one waits, hidden, until its item is selected
// again.
class StudyViewHost final : public QWidget
{
    Q_OBJECT

public:
    explicit StudyViewHost(QWidget *parent = nullptr);
    ~StudyViewHost() override;

    // Follows the list's changes; nullptr follows nothing. Replacing the source releases every
    // view.
    template<typename T>
    void SetItemsSource(Platform::ObservableList<T *> *source)
    {
        if (!source) {
            SetItemsSourceCore(nullptr, {});
            return;
        }
        SetItemsSourceCore(source, [source](int index) -> QObject * { return source->At(index); });
    }
    QObject *SelectedItem() const { return m_SelectedItem; }
    void SetSelectedItem(QObject *item);
    // Builds the view of an item; may give none.
    void SetItemTemplate(ViewFactory itemTemplate);

    // The view shown, or nullptr: a view still being built in parts is not shown yet.
    QWidget *ShownView() const { return m_ShownView; }
    // The view built for the item, or nullptr.
    QWidget *ViewOf(const QObject *item) const { return m_Views.value(item); }
    int ViewCount() const { return int(m_Views.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    using ItemAt = std::function<QObject *(int index)>;

    void SetItemsSourceCore(Platform::ObservableListBase *source, ItemAt itemAt);
    bool SourceContains(const QObject *item) const;
    void ShowSelected(QObject *item);
    void Place(QWidget *view);
    // Hides a view; the focus it held stays with the host.
    void Withdraw(QWidget *view);
    // Builds the next part of the selected item's view, or shows it once it is complete.
    void ContinueBuilding();
    void Evict(const QObject *item);
    void EvictAll();
    void OnAboutToChange(const Platform::ListChange &change);
    void OnChanged(const Platform::ListChange &change);

    QPointer<Platform::ObservableListBase> m_Source;
    ItemAt m_ItemAt;
    QMetaObject::Connection m_AboutToChange;
    QMetaObject::Connection m_Changed;
    QObject *m_SelectedItem = nullptr;
    ViewFactory m_ItemTemplate;
    QHash<const QObject *, QPointer<QWidget>> m_Views;
    QPointer<QWidget> m_ShownView;
    bool m_SelectionWithheld = false;
    // One part per timer turn: input, repaints and due timers run in between.
    QTimer m_PartTurn;
};

} // namespace Qv::Controls::Core
