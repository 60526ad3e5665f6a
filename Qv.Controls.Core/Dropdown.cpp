#include "Dropdown.h"

#include "Internal/DropdownPopup.h"
#include "ResourceDictionaries/ControlResourceDictionary.h"
#include "Styles/DropdownStyles.h"

#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace Qv::Controls::Core {

using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::WidgetStates;

namespace {

const QString AccentHold = QStringLiteral("accentHold");

} // namespace

Dropdown::Dropdown(QWidget *parent)
    : QWidget(parent)
    , m_Popup(new Internal::DropdownPopup(this))
    , m_Frame(new Internal::FrameTransition(this, Styles::DropdownFrameTransitionMs))
    , m_Glyph(new Internal::ValueTransition(this, Styles::DropdownGlyphTurnMs, 0.0))
{
    setObjectName(QStringLiteral("DropdownControl"));
    StyleClasses::Set(this, {QStringLiteral("dropdownComboBox"), QStringLiteral("nonSearchable")});
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    WidgetStates::TrackFocusVisible(this);
    m_Popup->List()->installEventFilter(this);
    connect(m_Popup, &Internal::DropdownPopup::Opened, this, &Dropdown::OnDropDownOpened);
    connect(m_Popup, &Internal::DropdownPopup::Closed, this, &Dropdown::OnDropDownClosed);
    connect(m_Popup->List(), &QListView::clicked, this,
            [this](const QModelIndex &index) { CommitItem(index.row()); });
    UpdateLook();
}

Dropdown::~Dropdown() = default;

QAbstractItemModel *Dropdown::ItemsModel() const
{
    return m_Model;
}

void Dropdown::SetModel(QAbstractItemModel *model)
{
    CloseWithoutCommitting();
    QAbstractItemModel *old = m_Model;
    m_Model = model;
    m_Popup->List()->setModel(model);
    if (old && old->parent() == this)
        old->deleteLater();
}

int Dropdown::ItemCount() const
{
    return m_Model ? m_Model->rowCount() : 0;
}

void Dropdown::SetSelectedItem(const QVariant &item)
{
    if (item == m_SelectedItem && item.typeId() == m_SelectedItem.typeId())
        return;
    m_SelectedItem = item;
    emit SelectedItemChanged(m_SelectedItem);
    m_Source.Push(m_SelectedItem);
}

void Dropdown::BindSelectedItem(Qv::Platform::Widgets::ValueSource<QVariant>::Reader read,
                                Qv::Platform::Widgets::ValueSource<QVariant>::Writer write)
{
    m_Source.Bind(std::move(read), std::move(write));
    RefreshSelectedItemFromSource();
}

void Dropdown::RefreshSelectedItemFromSource()
{
    m_Source.Pull([this](const QVariant &item) { SetSelectedItem(item); });
}

void Dropdown::SetText(const QString &text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    update();
}

void Dropdown::SetIsLocked(bool locked)
{
    if (locked == m_IsLocked)
        return;
    m_IsLocked = locked;
    if (locked)
        CloseWithoutCommitting();
    setEnabled(!locked);
    m_Popup->List()->viewport()->update();
}

bool Dropdown::IsDropDownOpen() const
{
    return m_Popup->isVisible();
}

QListView *Dropdown::ListView() const
{
    return m_Popup->List();
}

QWidget *Dropdown::Popup() const
{
    return m_Popup;
}

void Dropdown::OpenDropDown()
{
    if (m_IsLocked || IsDropDownOpen())
        return;
    m_Popup->ShowBelow(this);
}

void Dropdown::CloseDropDown()
{
    CloseWithoutCommitting();
}

QSize Dropdown::sizeHint() const
{
    return {160, height()};
}

QSize Dropdown::minimumSizeHint() const
{
    return {60, height()};
}

void Dropdown::SetHighlight(int index)
{
    m_Highlight = index;
    QListView *list = m_Popup->List();
    if (index < 0 || !m_Model) {
        list->selectionModel()->clear();
        return;
    }
    const QModelIndex modelIndex = m_Model->index(index, 0);
    list->selectionModel()->setCurrentIndex(modelIndex, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(modelIndex);
}

void Dropdown::CommitItem(int index)
{
    if (!m_Model || index < 0 || index >= ItemCount()
        || !m_Model->index(index, 0).data(IsNamedItemRole).toBool())
        return;
    const QVariant item = m_Model->index(index, 0).data(ItemRole);
    m_Highlight = -1;
    SetSelectedItem(item);
    if (IsDropDownOpen())
        m_Popup->hide();
}

bool Dropdown::TryCommitHighlightedItem()
{
    if (m_Highlight < 0 || !m_Model || m_Highlight >= ItemCount()
        || !m_Model->index(m_Highlight, 0).data(IsNamedItemRole).toBool())
        return false;
    CommitItem(m_Highlight);
    return true;
}

void Dropdown::CloseWithoutCommitting()
{
    m_Highlight = -1;
    if (IsDropDownOpen())
        m_Popup->hide();
}

void Dropdown::OpenAndHighlight(bool first)
{
    OpenDropDown();
    if (ItemCount() > 0)
        SetHighlight(first ? 0 : ItemCount() - 1);
}

void Dropdown::MoveHighlightDown()
{
    const int count = ItemCount();
    if (count == 0)
        return;
    if (m_Highlight < 0)
        SetHighlight(0);
    else if (m_Highlight < count - 1)
        SetHighlight(m_Highlight + 1);
}

void Dropdown::MoveHighlightUp()
{
    if (m_Highlight > 0)
        SetHighlight(m_Highlight - 1);
    else if (m_Highlight == 0)
        CloseWithoutCommitting();
    else if (ItemCount() > 0)
        SetHighlight(ItemCount() - 1);
}

void Dropdown::keyPressEvent(QKeyEvent *event)
{
    if (m_IsLocked || IsDropDownOpen()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Down && modifiers == Qt::AltModifier) {
        OpenDropDown();
    } else if (key == Qt::Key_Down && modifiers == Qt::NoModifier) {
        OpenAndHighlight(true);
    } else if (key == Qt::Key_Up && modifiers == Qt::NoModifier) {
        OpenAndHighlight(false);
    } else if ((key == Qt::Key_F4 || key == Qt::Key_Space || key == Qt::Key_Return
                || key == Qt::Key_Enter)
               && modifiers == Qt::NoModifier) {
        OpenDropDown();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Dropdown::HandleOpenListKey(QKeyEvent *event)
{
    if (m_IsLocked)
        return;
    switch (event->key()) {
    case Qt::Key_Down:
        MoveHighlightDown();
        break;
    case Qt::Key_Up:
        MoveHighlightUp();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TryCommitHighlightedItem();
        break;
    case Qt::Key_Escape:
        CloseWithoutCommitting();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The Tab commits or closes, then moves the focus on from the control as usual.
        if (!TryCommitHighlightedItem())
            CloseWithoutCommitting();
        setFocus(Qt::OtherFocusReason);
        focusNextPrevChild(event->key() == Qt::Key_Tab);
        break;
    default:
        break;
    }
}

void Dropdown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_IsLocked) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (IsDropDownOpen())
        CloseWithoutCommitting();
    else
        OpenDropDown();
}

void Dropdown::wheelEvent(QWheelEvent *event)
{
    // The wheel never changes the value; it scrolls whatever holds the control.
    event->ignore();
}

bool Dropdown::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::DynamicPropertyChange:
        UpdateLook();
        break;
    default:
        break;
    }
    return handled;
}

Styles::DropdownState Dropdown::CurrentState() const
{
    Styles::DropdownState state;
    state.Disabled = !isEnabled();
    state.PointerOver = testAttribute(Qt::WA_UnderMouse);
    state.Focused = hasFocus();
    state.FocusVisible = WidgetStates::Get(this, WidgetStates::FocusVisible);
    state.AccentHold = StyleClasses::Has(this, AccentHold) || IsDropDownOpen();
    return state;
}

void Dropdown::UpdateLook()
{
    m_Frame->SetLook(Styles::ResolveDropdownBox(CurrentState()).Frame);
    m_Glyph->SetTarget(IsDropDownOpen() ? 180.0 : 0.0);
    update();
}

bool Dropdown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Popup->List() && event->type() == QEvent::KeyPress) {
        // Every key in the open list is ours: the list must not move its own current row
        // (arrows, paging, letters), which would be a highlight the control does not know.
        HandleOpenListKey(static_cast<QKeyEvent *>(event));
        return true;
    }
    if (watched == m_Popup->List() && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Dropdown::OnDropDownOpened()
{
    StyleClasses::Add(this, AccentHold);
    WidgetStates::Set(this, WidgetStates::DropDownOpen, true);
    UpdateLook();
    m_Popup->List()->setFocus(Qt::PopupFocusReason);
    emit DropDownOpened();
}

void Dropdown::OnDropDownClosed()
{
    m_Highlight = -1;
    m_Popup->List()->selectionModel()->clear();
    WidgetStates::Set(this, WidgetStates::DropDownOpen, false);
    UpdateLook();
    if (isVisible() && isEnabled())
        setFocus(Qt::PopupFocusReason);
    // The accent frame stays until the focus has settled after the close.
    QTimer::singleShot(0, this, [this] {
        if (!IsDropDownOpen())
            StyleClasses::Remove(this, AccentHold);
    });
    emit DropDownClosed();
}

void Dropdown::paintEvent(QPaintEvent *)
{
    const Styles::DropdownBoxLook look = Styles::ResolveDropdownBox(CurrentState());
    const auto &registry = Qv::Platform::Widgets::ThemeRegistry::Current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Styles::PaintDropdownBox(&painter, rect(), m_Frame->Colors(), registry.Color(look.Text),
                             registry.Color(look.Glyph), m_Text, font(), m_Glyph->Value());
}

} // namespace Qv::Controls::Core
