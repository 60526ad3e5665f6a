#include "MaskedPickerBase.h"

#include "Internal/FrameTransition.h"
#include "Styles/MaskedDatePickerStyles.h"
#include "Styles/VisualTransitions.h"

#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform.Widgets/WidgetStates.h>
#include <Qv.Platform/Command.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Qv::Controls::Core {

using Qv::Platform::Widgets::ThemeRegistry;
using Styles::MaskedPickerLooks;

namespace {

// The drop-down button: no focus, no ground, a chevron that turns to point up while the pop-up
// is open and stands at 0.7 opacity while the picker is disabled.
class PickerDropDownButton final : public QAbstractButton
{
public:
    explicit PickerDropDownButton(QWidget *parent)
        : QAbstractButton(parent)
        , m_Turn(new Internal::ValueTransition(this, MaskedPickerLooks::GlyphTurnMs, 0.0))
    {
        setObjectName(QStringLiteral("PART_DropDownButton"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }

    void SetOpen(bool open) { m_Turn->SetTarget(open ? 180.0 : 0.0); }
    double Angle() const { return m_Turn->Value(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto chevron
            = ThemeRegistry::Current().Geometry(QStringLiteral("ChevronPathDataDown"));
        if (!chevron)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(MaskedPickerLooks::GlyphOpacity
                           * (isEnabled() ? 1.0 : MaskedPickerLooks::DisabledButtonOpacity));
        const QPointF centre(width() / 2.0,
                             height() / 2.0 - MaskedPickerLooks::GlyphBottomMargin / 2.0);
        painter.translate(centre);
        painter.rotate(m_Turn->Value());
        const double w = MaskedPickerLooks::GlyphWidth;
        const double h = MaskedPickerLooks::GlyphHeight;
        Qv::Platform::Widgets::PathIconEngine::DrawPath(
            &painter, *chevron, QRectF(-w / 2, -h / 2, w, h), 0,
            ThemeRegistry::Current().Color(QStringLiteral("TextFillColorPrimary")));
    }

private:
    Internal::ValueTransition *m_Turn;
};

// Screen readers learn what the pickers are: the date field as a field with a drop-down
// calendar, the time field as a group of its own; each named by its class.
QAccessibleInterface *PickerAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("Qv::Controls::Core::MaskedDatePicker"))
        return new QAccessibleWidget(widget, QAccessible::ComboBox,
                                     QStringLiteral("MaskedDatePicker"));
    if (className == QLatin1String("Qv::Controls::Core::MaskedTimePicker"))
        return new QAccessibleWidget(widget, QAccessible::Grouping,
                                     QStringLiteral("MaskedTimePicker"));
    return nullptr;
}

bool IsEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

MaskedPickerBase::MaskedPickerBase(MaskedSegmentTextBox *textBox, QWidget *popupContent,
                                   QWidget *parent)
    : QWidget(parent)
    , m_TextBox(textBox)
    , m_Button(new PickerDropDownButton(this))
    , m_Popup(new QFrame(this, Qt::Popup | Qt::FramelessWindowHint))
    , m_PopupContent(popupContent)
{
    static const bool s_Accessible = (QAccessible::installFactory(&PickerAccessible), true);
    (void)s_Accessible;
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(MaskedPickerLooks::Height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_TextBox->setParent(this);
    m_TextBox->setObjectName(QStringLiteral("PART_MaskedTextBox"));
    m_TextBox->setProperty("maskedPickerPart", true);
    m_TextBox->setFrame(false);
    m_TextBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_TextBox->setTextMargins(
        Styles::FieldFramePainter::LineEditTextMargins(MaskedPickerLooks::Padding));
    m_TextBox->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_TextBox->SetGroundColor([this] { return m_Ground; });
    m_TextBox->installEventFilter(this);
    setFocusProxy(m_TextBox);

    connect(m_Button, &QAbstractButton::clicked, this, [this] {
        if (IsDropDownOpen())
            ClosePopup();
        else
            OpenPopup();
    });

    m_Popup->setObjectName(QStringLiteral("PART_Popup"));
    // A click on the button while the pop-up is open only closes it.
    m_Popup->setAttribute(Qt::WA_NoMouseReplay);
    auto *layout = new QVBoxLayout(m_Popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(popupContent);
    m_Popup->installEventFilter(this);
}

MaskedPickerBase::~MaskedPickerBase() = default;

QSize MaskedPickerBase::sizeHint() const
{
    // Room for the widest digits in every position, the inner padding and the line edit's own
    // margins and caret.
    constexpr int LineEditMargins = 8;
    QString widest = m_TextBox->EmptyText();
    widest.replace(QLatin1Char('_'), QLatin1Char('8'));
    const int textWidth = m_TextBox->fontMetrics().horizontalAdvance(widest)
                          + MaskedPickerLooks::Padding.left() + MaskedPickerLooks::Padding.right()
                          + LineEditMargins;
    return {2 * MaskedPickerLooks::BorderThickness + textWidth
                + MaskedPickerLooks::DropDownButtonWidth,
            MaskedPickerLooks::Height};
}

QSize MaskedPickerBase::minimumSizeHint() const
{
    return sizeHint();
}

void MaskedPickerBase::SetIsLocked(bool locked)
{
    m_Locked = locked;
    setEnabled(!locked);
}

bool MaskedPickerBase::IsDropDownOpen() const
{
    return m_DropDownOpen;
}

void MaskedPickerBase::SetDropDownOpen(bool open)
{
    if (open == m_DropDownOpen)
        return;
    m_DropDownOpen = open;
    Qv::Platform::Widgets::WidgetStates::Set(
        this, Qv::Platform::Widgets::WidgetStates::DropDownOpen, open);
    static_cast<PickerDropDownButton *>(m_Button)->SetOpen(open);
    emit DropDownOpenChanged(open);
}

void MaskedPickerBase::OpenPopup()
{
    if (!isEnabled() || IsDropDownOpen() || !PreparePopup())
        return;
    // As large as its content: a window's adjustSize would widen it to 200 px around the
    // presenter, whose columns may grow.
    m_Popup->resize(m_Popup->sizeHint());
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + m_Popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_Popup->height());
        at.setX(std::clamp(at.x(), area.left(),
                           std::max(area.left(), area.right() - m_Popup->width())));
    }
    m_Popup->move(at);
    // Showing the pop-up takes the focus from the box, which commits what was typed.
    m_Popup->show();
    m_PopupContent->setFocus(Qt::PopupFocusReason);
}

void MaskedPickerBase::ClosePopup()
{
    if (m_Popup->isVisible())
        m_Popup->hide();
}

void MaskedPickerBase::ShowText(const QString &text)
{
    m_Updating = true;
    m_TextBox->setText(text.isEmpty() ? m_TextBox->EmptyText() : text);
    m_Updating = false;
}

void MaskedPickerBase::CommitText()
{
    if (m_Updating)
        return;
    const QString text = m_TextBox->text();
    const bool hasDigit
        = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (hasDigit)
        CommitDigits(text);
    else
        CommitEmpty();
}

bool MaskedPickerBase::OnTextBoxKey(QKeyEvent *event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier) {
        OpenPopup();
        return true;
    }
    if (IsEnterKey(event)) {
        CommitText();
        if (m_EnterCommand && m_EnterCommand->CanExecute()) {
            m_EnterCommand->Execute();
            return true;
        }
        // The box lets Enter go on to the window's default button.
        return false;
    }
    if (event->key() == Qt::Key_Escape && IsDropDownOpen()) {
        ClosePopup();
        return true;
    }
    return false;
}

void MaskedPickerBase::PostSelectAll()
{
    // A selection posted before the focus left again is void.
    QTimer::singleShot(0, m_TextBox, [this, visit = m_FocusVisit] {
        if (visit == m_FocusVisit && m_TextBox->hasFocus())
            m_TextBox->selectAll();
    });
}

bool MaskedPickerBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Popup) {
        if (event->type() == QEvent::Show)
            SetDropDownOpen(true);
        else if (event->type() == QEvent::Hide)
            SetDropDownOpen(false);
        return false;
    }
    if (watched != m_TextBox)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return OnTextBoxKey(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        update();
        // A click selects once the button is released; any other way in selects at once.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason || m_PointerPressed)
            m_SelectAllPending = true;
        else
            PostSelectAll();
        return false;
    case QEvent::FocusOut:
        ++m_FocusVisit;
        m_SelectAllPending = false;
        update();
        CommitText();
        return false;
    case QEvent::MouseButtonPress:
        m_PointerPressed = true;
        return false;
    case QEvent::MouseButtonRelease:
        m_PointerPressed = false;
        if (m_SelectAllPending) {
            m_SelectAllPending = false;
            PostSelectAll();
        }
        return false;
    default:
        return false;
    }
}

void MaskedPickerBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Styles::FieldFramePainter::State state{
        .PointerOver = underMouse(),
        .Focus = m_TextBox->hasFocus(),
        .Disabled = !isEnabled(),
    };
    const auto look = Styles::FieldFramePainter::Paint(&painter, QRectF(rect()), this,
                                                       MaskedPickerLooks::Field(), state,
                                                       MaskedPickerLooks::CornerRadius);
    // What the fill shows now, on its way to the look: the text box paints its slots' gaps in it.
    m_Ground = Styles::VisualTransitions::Of(this).Color(
        QStringLiteral("frameFill"), look.Fill,
        {MaskedPickerLooks::Field().TransitionMs, QEasingCurve::Linear});
}

void MaskedPickerBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The box is inset by the frame's resting width, which stays 1 while the focused frame grows.
    const int border = MaskedPickerLooks::BorderThickness;
    const int button = MaskedPickerLooks::DropDownButtonWidth;
    m_Button->setGeometry(width() - border - button, border, button, height() - 2 * border);
    m_TextBox->setGeometry(border, border, std::max(0, width() - 2 * border - button),
                           height() - 2 * border);
}

void MaskedPickerBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void MaskedPickerBase::enterEvent(QEnterEvent *event)
{
    update();
    QWidget::enterEvent(event);
}

void MaskedPickerBase::leaveEvent(QEvent *event)
{
    update();
    QWidget::leaveEvent(event);
}

} // namespace Qv::Controls::Core
