#pragma once

#include <Qv.Platform/PropertyName.h>

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

Q_DECLARE_LOGGING_CATEGORY(BindingLog)

// How one step of a binding path learns that its member changed on the object it reads from.
class ChangeWatch final
{
public:
    using Connect = std::function<QMetaObject::Connection(QObject *source, QObject *context,
                                                          std::function<void()> changed)>;

    ChangeWatch() = default;

    // The source's own change signal; a source of another class is not watched.
    template<typename C, typename... Args>
    static ChangeWatch Signal(void (C::*signal)(Args...))
    {
        ChangeWatch watch;
        watch.m_Connect = [signal](QObject *source, QObject *context,
                                   std::function<void()> changed) -> QMetaObject::Connection {
            auto *typed = dynamic_cast<C *>(source);
            if (!typed)
                return {};
            return QObject::connect(typed, signal, context,
                                    [changed = std::move(changed)](auto &&...) { changed(); });
        };
        return watch;
    }
    // A view model's change announcement by name (ObservableObject's PropertyChanged).
    static ChangeWatch Named(PropertyName propertyName);

    QMetaObject::Connection Watch(QObject *source, QObject *context,
                                  std::function<void()> changed) const
    {
        return m_Connect && source ? m_Connect(source, context, std::move(changed))
                                   : QMetaObject::Connection();
    }

private:
    Connect m_Connect;
};

namespace BindingDetail {

template<typename T>
QObject *AsObject(T *pointer)
{
    if constexpr (std::is_base_of_v<QObject, T>)
        return const_cast<std::remove_const_t<T> *>(pointer);
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<QObject *>(const_cast<std::remove_const_t<T> *>(pointer));
    else
        return nullptr;
}
template<typename T>
QObject *AsObject(const std::shared_ptr<T> &pointer)
{
    return AsObject(pointer.get());
}
template<typename T>
QObject *AsObject(const QPointer<T> &pointer)
{
    return AsObject(pointer.data());
}

template<typename T>
T *AsSource(QObject *object)
{
    return dynamic_cast<T *>(object);
}

// The object type a step value points to.
template<typename T>
struct Pointee;
template<typename T>
struct Pointee<T *>
{
    using Type = T;
};
template<typename T>
struct Pointee<std::shared_ptr<T>>
{
    using Type = T;
};
template<typename T>
struct Pointee<QPointer<T>>
{
    using Type = T;
};

// One step between objects of the path: reads the next object from the current one, and
// watches the current one for a change of that member.
struct Hop
{
    std::function<QObject *(QObject *)> Next;
    ChangeWatch Watch;
};

} // namespace BindingDetail

template<typename Value>
class BindingPath;

// The start of a path: the root object, which must be (or implement) Root.
template<typename Root>
BindingPath<Root *> PathFrom();

// A typed path from a root object of a declared type through members to a value: every step is
// a getter of the declared class or interface of the step before, resolved when the view is
// built. A source of another type than the declared one yields no value (a binding error).
template<typename Value>
class BindingPath
{
public:
    using ValueType = Value;

    // One step further: a getter on the object the path reaches so far, observed by `watch`.
    // A setter makes the step writable (two-way bindings write through it).
    template<typename Getter, typename Setter = std::nullptr_t>
    auto Then(Getter getter, ChangeWatch watch, Setter setter = nullptr) const
    {
        using Source = typename BindingDetail::Pointee<Value>::Type;
        using Raw = std::invoke_result_t<Getter, Source *>;
        using Next = std::remove_cvref_t<Raw>;

        BindingPath<Next> path;
        path.m_Hops = m_Hops;
        auto leaf = m_Leaf;
        path.m_Hops.push_back({[leaf](QObject *object) -> QObject * {
                                   const std::optional<Value> value = leaf(object);
                                   return value ? BindingDetail::AsObject(*value) : nullptr;
                               },
                               m_LeafWatch});
        path.m_Leaf = [getter](QObject *object) -> std::optional<Next> {
            Source *source = BindingDetail::AsSource<Source>(object);
            if (!source)
                return std::nullopt;
            return std::optional<Next>(std::invoke(getter, source));
        };
        path.m_LeafWatch = std::move(watch);
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>) {
            path.m_Write = [setter](QObject *object, const Next &value) {
                Source *source = BindingDetail::AsSource<Source>(object);
                if (!source)
                    return false;
                std::invoke(setter, source, value);
                return true;
            };
        }
        return path;
    }

private:
    template<typename>
    friend class BindingPath;
    template<typename>
    friend class Binding;
    template<typename Root>
    friend BindingPath<Root *> PathFrom();

    std::vector<BindingDetail::Hop> m_Hops;
    std::function<std::optional<Value>(QObject *)> m_Leaf;
    ChangeWatch m_LeafWatch;
    std::function<bool(QObject *, const Value &)> m_Write;
};

template<typename Root>
BindingPath<Root *> PathFrom()
{
    BindingPath<Root *> path;
    path.m_Leaf = [](QObject *object) -> std::optional<Root *> {
        Root *root = BindingDetail::AsSource<Root>(object);
        return root ? std::optional<Root *>(root) : std::nullopt;
    };
    return path;
}

// The common part of bindings: the root object and the re-subscription of every step when any
// step changes. A binding is a child of its target widget and ends with it.
class BindingBase : public QObject
{
    Q_OBJECT

public:
    // The root the path starts from; none gives the target the default value.
    QObject *Root() const { return m_Root; }
    void SetRoot(QObject *root);
    // Follows the target's data context (its own, or the nearest ancestor's) as the root.
    void FollowDataContext();
    // Reads the source again and hands the value to the target.
    void UpdateTarget();

protected:
    explicit BindingBase(QWidget *target);

    // Walks the path from the root, watching each step; the object the last step reads from.
    QObject *Resolve(const std::vector<BindingDetail::Hop> &hops, const ChangeWatch &leafWatch);
    virtual void Refresh() = 0;
    // The object the leaf reads from, as last resolved.
    QObject *LeafSource() const { return m_LeafSource; }
    QWidget *Target() const { return m_Target; }

private:
    void Disconnect();

    QWidget *m_Target;
    QPointer<QObject> m_Root;
    QPointer<QObject> m_LeafSource;
    std::vector<QMetaObject::Connection> m_Watches;
    QMetaObject::Connection m_RootDestroyed;
};

// A one-way or two-way binding of a path's value to a target widget.
template<typename Value>
class Binding final : public BindingBase
{
public:
    using Apply = std::function<void(const Value &)>;

    Binding(QWidget *target, BindingPath<Value> path, Apply apply)
        : BindingBase(target)
        , m_Path(std::move(path))
        , m_Apply(std::move(apply))
    { }

    // Writes a value the target committed through the path's setter, then reads the source
    // back into the target (a source may refuse or adjust the value).
    void Write(const Value &value)
    {
        if (m_Writing)
            return;
        QObject *source = LeafSource();
        if (!source || !m_Path.m_Write) {
            qCDebug(BindingLog) << "binding error: no writable source for" << Target();
            return;
        }
        m_Writing = true;
        m_Path.m_Write(source, value);
        m_Writing = false;
        UpdateTarget();
    }

    // The value the path reaches now, if any.
    std::optional<Value> Read()
    {
        QObject *source = LeafSource();
        return source ? m_Path.m_Leaf(source) : std::nullopt;
    }

protected:
    void Refresh() override
    {
        QObject *source = Resolve(m_Path.m_Hops, m_Path.m_LeafWatch);
        std::optional<Value> value = source ? m_Path.m_Leaf(source) : std::nullopt;
        if (!value && Root())
            qCDebug(BindingLog) << "binding error: the path does not reach its value from"
                                << Root();
        m_Apply(value ? *value : Value{});
    }

private:
    BindingPath<Value> m_Path;
    Apply m_Apply;
    bool m_Writing = false;
};

// Binds the path's value to the target through `apply`; the root is the target's data context
// unless one is given.
template<typename Value, typename Apply>
Binding<Value> *Bind(QWidget *target, BindingPath<Value> path, Apply &&apply,
                     QObject *root = nullptr)
{
    auto *binding = new Binding<Value>(target, std::move(path),
                                       typename Binding<Value>::Apply(std::forward<Apply>(apply)));
    if (root)
        binding->SetRoot(root);
    else
        binding->FollowDataContext();
    return binding;
}

} // namespace Qv::Platform::Widgets
