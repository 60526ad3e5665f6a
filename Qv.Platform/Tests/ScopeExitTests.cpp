#include <Qv.Platform/ScopeExit.h>

#include <gmock/gmock.h>

#include <coroutine>
#include <functional>
#include <stdexcept>

using Qv::Platform::ScopeExit;

namespace {

// A coroutine that runs to its first suspension and stays there until its frame is destroyed,
// as a frame that is never resumed again is.
struct HeldCoroutine
{
    struct promise_type
    {
        HeldCoroutine get_return_object()
        {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception() { throw; }
    };
    std::coroutine_handle<promise_type> Handle;
};

HeldCoroutine HoldWithGuard(int &runs)
{
    const ScopeExit counting([&runs]() noexcept { ++runs; });
    co_await std::suspend_always{};
}

void ReturnEarly(int &runs, bool early)
{
    const ScopeExit counting([&runs]() noexcept { ++runs; });
    if (early)
        return;
    ++runs;
}

} // namespace

TEST(ScopeExit, RunsOnceHoweverTheScopeEnds)
{
    struct Case
    {
        const char *Name;
        std::function<void(int &runs)> Leave;
        int Expected;
    };
    const Case cases[] = {
        {"early return", [](int &runs) { ReturnEarly(runs, true); }, 1},
        {"end of the scope after its work", [](int &runs) { ReturnEarly(runs, false); }, 2},
        {"exception",
         [](int &runs) {
             try {
                 const ScopeExit counting([&runs]() noexcept { ++runs; });
                 throw std::runtime_error("failed");
             } catch (const std::runtime_error &) { }
         },
         1},
        {"suspended coroutine frame destroyed",
         [](int &runs) {
             HeldCoroutine held = HoldWithGuard(runs);
             EXPECT_EQ(runs, 0) << "the guard waits while the coroutine is suspended";
             held.Handle.destroy();
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        int runs = 0;
        c.Leave(runs);
        EXPECT_EQ(runs, c.Expected);
    }
}
