#pragma once

#include "../GraphControl.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <functional>
#include <optional>

namespace Qv::Controls::Graphs::Automation {

// A change of one of the graph's scroll properties, raised to accessibility clients with its
// old and new value.
class GraphScrollPropertyChangedEvent final : public QAccessibleEvent
{
public:
    enum class Property { HorizontallyScrollable, HorizontalScrollPercent, HorizontalViewSize };

    GraphScrollPropertyChangedEvent(QObject *object, Property property, QVariant oldValue,
                                    QVariant newValue)
        : QAccessibleEvent(object, QAccessible::ObjectAttributeChanged)
        , m_Property(property)
        , m_OldValue(std::move(oldValue))
        , m_NewValue(std::move(newValue))
    { }

    Property ChangedProperty() const noexcept { return m_Property; }
    const QVariant &OldValue() const noexcept { return m_OldValue; }
    const QVariant &NewValue() const noexcept { return m_NewValue; }

private:
    Property m_Property;
    QVariant m_OldValue;
    QVariant m_NewValue;
};

// Exposes the graph to accessibility clients: the time window reads and moves as a horizontal
// scroll position (the value, in percent), stepped by a tenth of the window or a whole one
// (the actions); there is no vertical scrolling. Keeps no state of its own.
class GraphControlAutomationPeer final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    // The amounts of a scroll request.
    enum class ScrollAmount {
        NoAmount,
        LargeDecrement,
        SmallDecrement,
        LargeIncrement,
        SmallIncrement
    };
    static constexpr double NoScroll = -1;

    explicit GraphControlAutomationPeer(GraphControl *owner);
    ~GraphControlAutomationPeer() override;

    // The accessibility factory: a peer for every graph control.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    static QString ClassName() { return QStringLiteral("GraphControl"); }
    bool HorizontallyScrollable() const;
    double HorizontalScrollPercent() const;
    double HorizontalViewSize() const;
    static bool VerticallyScrollable() { return false; }
    static double VerticalScrollPercent() { return NoScroll; }
    static double VerticalViewSize() { return 100; }
    void Scroll(ScrollAmount horizontalAmount, ScrollAmount verticalAmount);
    void SetScrollPercent(double horizontalPercent, double verticalPercent);
    void NotifyScrollStateChanged(const std::optional<GraphControl::ScrollState> &oldState,
                                  const std::optional<GraphControl::ScrollState> &newState);

    // Where the peer's events go: Qt's accessibility, which hands them on only while a client
    // listens; tests capture them here. An empty sink restores Qt's.
    static void SetEventSink(std::function<void(QAccessibleEvent *)> sink);

    static double PercentOf(const std::optional<GraphControl::ScrollState> &state);
    static double ViewSizeOf(const std::optional<GraphControl::ScrollState> &state);

    // QAccessibleInterface
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface: the scroll percent.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleActionInterface: small and large steps either way.
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // The control is going: its own members must not be reached while its base tears down.
    void ForgetOwner() noexcept { m_Owner = nullptr; }

private:
    static std::function<void(QAccessibleEvent *)> &EventSink();
    std::optional<GraphControl::ScrollState> State() const;

    QPointer<GraphControl> m_Owner;
};

} // namespace Qv::Controls::Graphs::Automation
