#pragma once

#include <type_traits>
#include <utility>

namespace Qv::Platform {

// Runs an action when the scope that holds it ends, however it ends: a return (a coroutine's
// co_return too), an exception, or a suspended coroutine's frame destroyed without resuming.
// The action runs from a destructor, so it must be noexcept:
//     const ScopeExit closing([&progress]() noexcept { progress->Close(); });
template<typename Action>
class [[nodiscard]] ScopeExit final
{
    static_assert(std::is_nothrow_invocable_v<Action &>,
                  "an action run from a destructor must not throw: declare it noexcept");

public:
    explicit ScopeExit(Action action) noexcept(std::is_nothrow_move_constructible_v<Action>)
        : m_Action(std::move(action))
    { }
    ~ScopeExit() { m_Action(); }

    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;
    ScopeExit(ScopeExit &&) = delete;
    ScopeExit &operator=(ScopeExit &&) = delete;

private:
    Action m_Action;
};

} // namespace Qv::Platform
