#include "GraphControlAutomationPeer.h"

#include <cmath>

namespace Qv::Controls::Graphs::Automation {

namespace {

constexpr double SmallStep = 0.1;
constexpr double LargeStep = 1.0;
constexpr double WholeView = 100;

} // namespace

std::function<void(QAccessibleEvent *)> &GraphControlAutomationPeer::EventSink()
{
    static std::function<void(QAccessibleEvent *)> s_Sink = &QAccessible::updateAccessibility;
    return s_Sink;
}

void GraphControlAutomationPeer::SetEventSink(std::function<void(QAccessibleEvent *)> sink)
{
    EventSink() = sink ? std::move(sink) : &QAccessible::updateAccessibility;
}

GraphControlAutomationPeer::GraphControlAutomationPeer(GraphControl *owner)
    : QAccessibleWidget(owner, QAccessible::Graphic)
    , m_Owner(owner)
{ }

GraphControlAutomationPeer::~GraphControlAutomationPeer()
{
    if (m_Owner)
        m_Owner->ForgetAutomationPeer();
}

QAccessibleInterface *GraphControlAutomationPeer::Create(const QString &className, QObject *object)
{
    auto *control = qobject_cast<GraphControl *>(object);
    if (!control || className != QLatin1String(GraphControl::staticMetaObject.className()))
        return nullptr;
    return control->OnCreateAutomationPeer();
}

std::optional<GraphControl::ScrollState> GraphControlAutomationPeer::State() const
{
    if (!m_Owner)
        return std::nullopt;
    return m_Owner->ScrollStateFor(m_Owner->Viewport());
}

double GraphControlAutomationPeer::PercentOf(const std::optional<GraphControl::ScrollState> &state)
{
    return state && state->IsScrollable ? state->Fraction * 100 : NoScroll;
}

double GraphControlAutomationPeer::ViewSizeOf(const std::optional<GraphControl::ScrollState> &state)
{
    if (!state)
        return WholeView;
    const double size = state->ViewSize * 100;
    // NaN and anything past the whole view read as the whole view.
    if (!(size <= WholeView))
        return WholeView;
    return std::max(0.0, size);
}

bool GraphControlAutomationPeer::HorizontallyScrollable() const
{
    const auto state = State();
    return state && state->IsScrollable;
}

double GraphControlAutomationPeer::HorizontalScrollPercent() const
{
    return PercentOf(State());
}

double GraphControlAutomationPeer::HorizontalViewSize() const
{
    return ViewSizeOf(State());
}

void GraphControlAutomationPeer::Scroll(ScrollAmount horizontalAmount, ScrollAmount)
{
    if (!m_Owner)
        return;
    switch (horizontalAmount) {
    case ScrollAmount::LargeDecrement:
        m_Owner->ScrollByStep(-1, LargeStep);
        break;
    case ScrollAmount::SmallDecrement:
        m_Owner->ScrollByStep(-1, SmallStep);
        break;
    case ScrollAmount::LargeIncrement:
        m_Owner->ScrollByStep(1, LargeStep);
        break;
    case ScrollAmount::SmallIncrement:
        m_Owner->ScrollByStep(1, SmallStep);
        break;
    case ScrollAmount::NoAmount:
        break;
    }
}

void GraphControlAutomationPeer::SetScrollPercent(double horizontalPercent, double)
{
    if (m_Owner && horizontalPercent != NoScroll)
        m_Owner->ScrollToFraction(horizontalPercent / 100);
}

void GraphControlAutomationPeer::NotifyScrollStateChanged(
    const std::optional<GraphControl::ScrollState> &oldState,
    const std::optional<GraphControl::ScrollState> &newState)
{
    if (oldState == newState || !m_Owner)
        return;
    using Property = GraphScrollPropertyChangedEvent::Property;
    const auto raise = [this](Property property, QVariant oldValue, QVariant newValue) {
        GraphScrollPropertyChangedEvent event(m_Owner, property, std::move(oldValue),
                                              std::move(newValue));
        EventSink()(&event);
    };
    raise(Property::HorizontallyScrollable, oldState && oldState->IsScrollable,
          newState && newState->IsScrollable);
    raise(Property::HorizontalScrollPercent, PercentOf(oldState), PercentOf(newState));
    raise(Property::HorizontalViewSize, ViewSizeOf(oldState), ViewSizeOf(newState));
}

QAccessible::Role GraphControlAutomationPeer::role() const
{
    return QAccessible::Graphic;
}

QString GraphControlAutomationPeer::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty())
        return ClassName();
    return own;
}

void *GraphControlAutomationPeer::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant GraphControlAutomationPeer::currentValue() const
{
    return HorizontalScrollPercent();
}

void GraphControlAutomationPeer::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    const double percent = value.toDouble(&ok);
    if (ok)
        SetScrollPercent(percent, NoScroll);
}

QVariant GraphControlAutomationPeer::maximumValue() const
{
    return WholeView;
}

QVariant GraphControlAutomationPeer::minimumValue() const
{
    return 0.0;
}

QVariant GraphControlAutomationPeer::minimumStepSize() const
{
    return QVariant();
}

QStringList GraphControlAutomationPeer::actionNames() const
{
    if (!HorizontallyScrollable())
        return {};
    return {scrollLeftAction(), scrollRightAction(), previousPageAction(), nextPageAction()};
}

void GraphControlAutomationPeer::doAction(const QString &actionName)
{
    if (actionName == scrollLeftAction())
        Scroll(ScrollAmount::SmallDecrement, ScrollAmount::NoAmount);
    else if (actionName == scrollRightAction())
        Scroll(ScrollAmount::SmallIncrement, ScrollAmount::NoAmount);
    else if (actionName == previousPageAction())
        Scroll(ScrollAmount::LargeDecrement, ScrollAmount::NoAmount);
    else if (actionName == nextPageAction())
        Scroll(ScrollAmount::LargeIncrement, ScrollAmount::NoAmount);
}

QStringList GraphControlAutomationPeer::keyBindingsForAction(const QString &) const
{
    // The graph takes no keyboard input.
    return {};
}

} // namespace Qv::Controls::Graphs::Automation
