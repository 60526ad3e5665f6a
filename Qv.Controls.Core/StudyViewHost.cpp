#include "StudyViewHost.h"

#include "PartBuiltView.h"

#include <QApplication>

#include <algorithm>

namespace Qv::Controls::Core {

namespace {

bool HasPartsLeft(QWidget *view)
{
    const auto *parts = dynamic_cast<IPartBuiltView *>(view);
    return parts && parts->HasPartsLeft();
}

} // namespace

StudyViewHost::StudyViewHost(QWidget *parent)
    : QWidget(parent)
{
    m_PartTurn.setSingleShot(true);
    m_PartTurn.setInterval(0);
    connect(&m_PartTurn, &QTimer::timeout, this, &StudyViewHost::ContinueBuilding);
}

StudyViewHost::~StudyViewHost()
{
    disconnect(m_AboutToChange);
    disconnect(m_Changed);
    // Views not yet put here are not deleted with the host's children.
    for (const QPointer<QWidget> &view : std::as_const(m_Views))
        if (view && view->parentWidget() != this)
            delete view.data();
}

void StudyViewHost::Withdraw(QWidget *view)
{
    // Qt would hand the focus on to the next control of the window (a toolbar button, say).
    if (view->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    view->setVisible(false);
}

void StudyViewHost::Place(QWidget *view)
{
    view->setParent(this);
    view->setGeometry(rect());
}

void StudyViewHost::SetItemsSourceCore(Platform::ObservableListBase *source, ItemAt itemAt)
{
    disconnect(m_AboutToChange);
    disconnect(m_Changed);
    EvictAll();
    m_Source = source;
    m_ItemAt = std::move(itemAt);
    if (source) {
        m_AboutToChange = connect(source, &Platform::ObservableListBase::AboutToChange, this,
                                  &StudyViewHost::OnAboutToChange);
        m_Changed = connect(source, &Platform::ObservableListBase::Changed, this,
                            &StudyViewHost::OnChanged);
    }
    m_SelectionWithheld = m_SelectedItem && source && !SourceContains(m_SelectedItem);
    if (!m_SelectionWithheld)
        ShowSelected(m_SelectedItem);
}

void StudyViewHost::SetSelectedItem(QObject *item)
{
    if (item == m_SelectedItem && ViewOf(item) == m_ShownView && m_ShownView)
        return;
    m_SelectedItem = item;
    // An item the source does not hold yet gets its view once it arrives there.
    m_SelectionWithheld = item && m_Source && !SourceContains(item);
    ShowSelected(m_SelectionWithheld ? nullptr : item);
}

void StudyViewHost::SetItemTemplate(ViewFactory itemTemplate)
{
    m_ItemTemplate = std::move(itemTemplate);
    if (!m_SelectionWithheld)
        ShowSelected(m_SelectedItem);
}

bool StudyViewHost::SourceContains(const QObject *item) const
{
    if (!m_Source)
        return false;
    for (int index = 0; index < m_Source->Count(); ++index) {
        if (m_ItemAt(index) == item)
            return true;
    }
    return false;
}

void StudyViewHost::ShowSelected(QObject *item)
{
    QWidget *view = nullptr;
    if (item && m_ItemTemplate) {
        view = m_Views.value(item);
        if (!view) {
            view = m_ItemTemplate(item, this);
            if (view) {
                m_Views.insert(item, view);
                // A view built in parts that its factory left unparented is put here in a
                // turn of its own: taking the host's style costs as much as building it.
                if (!HasPartsLeft(view) || view->parentWidget())
                    Place(view);
            }
        }
    }
    if (HasPartsLeft(view)) {
        // Shown once complete; what is shown stays until then.
        Withdraw(view);
        m_PartTurn.start();
        return;
    }
    if (view != m_ShownView) {
        if (m_ShownView)
            Withdraw(m_ShownView);
        if (view)
            view->setVisible(true);
        m_ShownView = view;
    } else if (view) {
        view->setVisible(true);
    }
    updateGeometry();
}

void StudyViewHost::ContinueBuilding()
{
    QWidget *view = m_SelectionWithheld ? nullptr : m_Views.value(m_SelectedItem);
    if (!view)
        return;
    if (view->parentWidget() != this) {
        Place(view);
        Withdraw(view);
        m_PartTurn.start();
        return;
    }
    if (HasPartsLeft(view)) {
        dynamic_cast<IPartBuiltView *>(view)->BuildNextPart();
        m_PartTurn.start();
        return;
    }
    // Complete: shown in a turn of its own.
    if (view != m_ShownView)
        ShowSelected(m_SelectedItem);
}

void StudyViewHost::Evict(const QObject *item)
{
    const QPointer<QWidget> view = m_Views.take(item);
    if (!view)
        return;
    if (view == m_ShownView)
        m_ShownView = nullptr;
    Withdraw(view);
    view->setParent(nullptr);
    view->deleteLater();
}

void StudyViewHost::EvictAll()
{
    const QList<const QObject *> items = m_Views.keys();
    for (const QObject *item : items)
        Evict(item);
    m_ShownView = nullptr;
}

void StudyViewHost::OnAboutToChange(const Platform::ListChange &change)
{
    // The old items of a removal or replacement can only be read before the change.
    if (change.Action != Platform::ListChange::Remove
        && change.Action != Platform::ListChange::Replace)
        return;
    for (int index = change.Index; index < change.Index + change.Count; ++index)
        Evict(m_ItemAt(index));
}

void StudyViewHost::OnChanged(const Platform::ListChange &change)
{
    switch (change.Action) {
    case Platform::ListChange::Insert:
        if (m_SelectionWithheld) {
            for (int index = change.Index; index < change.Index + change.Count; ++index) {
                if (m_ItemAt(index) == m_SelectedItem) {
                    m_SelectionWithheld = false;
                    ShowSelected(m_SelectedItem);
                    break;
                }
            }
        }
        break;
    case Platform::ListChange::Reset:
        EvictAll();
        break;
    case Platform::ListChange::Remove:
    case Platform::ListChange::Replace:
    case Platform::ListChange::Move:
        break;
    }
}

QSize StudyViewHost::sizeHint() const
{
    QSize size(0, 0);
    for (const QPointer<QWidget> &view : m_Views) {
        if (view && view->isVisibleTo(this))
            size = size.expandedTo(view->sizeHint());
    }
    return size;
}

QSize StudyViewHost::minimumSizeHint() const
{
    QSize size(0, 0);
    for (const QPointer<QWidget> &view : m_Views) {
        if (view && view->isVisibleTo(this))
            size = size.expandedTo(view->minimumSizeHint());
    }
    return size;
}

void StudyViewHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (const QPointer<QWidget> &view : std::as_const(m_Views)) {
        if (view)
            view->setGeometry(rect());
    }
}

} // namespace Qv::Controls::Core
