#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

namespace Qv::SwissEphemeris {

// Runs position calculations on a fixed set of worker threads, each given the data path before
// it calculates. One process-wide lock serialises every native set-up and close; after every
// work item its worker closes and re-opens its native state, so no item sees another's files or
// topocentric place.
//
// Futures complete on a small thread pool of their own, never on a worker: a continuation
// attached without a context does not run on the worker, and a coroutine awaiting the future
// resumes on its own thread. Failures are stored in the future; cancellation is an
// OperationCanceledError.
class SwissEphemerisThreadPool final
{
public:
    SwissEphemerisThreadPool() = delete;

    // min(processor count, 8).
    static int DefaultWorkerCount();
    static int DefaultWorkerCount(int processorCount);

    // Starts `workerCount` workers (default DefaultWorkerCount(); 0 or less gives 1) named
    // "SwissEphemeris-Worker-" + index. The future completes when every worker has set up the
    // library, or fails with the error that stopped one. Fails with InvalidOperationError when
    // already started or before Ephemeris::Initialize.
    static QFuture<void> InitializeAsync(std::optional<std::int32_t> workerCount = std::nullopt);

    // Queues the work; its future completes when a worker has run it. The work is given a token
    // that stops when `token` does or when the pool shuts down, and should watch it. Waits up to
    // the start-up time-out for InitializeAsync to have started the workers; after Shutdown it
    // fails at once with InvalidOperationError. A token already stopped raises
    // OperationCanceledError here; one stopped before a worker takes the item cancels it
    // unrun. Never call this on the user-interface thread: the wait may block.
    static QFuture<void> RunAsync(std::function<void(std::stop_token)> work,
                                  std::stop_token token = {});
    // The same for work that watches no token.
    static QFuture<void> RunAsync(std::function<void()> work, std::stop_token token = {});

    static bool IsInitialized();
    // The number of workers started; 0 before InitializeAsync and after Shutdown.
    static int WorkerCount();
    // Returns once the workers have been started, waiting up to the start-up time-out (30 s);
    // fails with InvalidOperationError when it passes, or at once after Shutdown.
    static void EnsureInitialized();

    // Stops the work: the running items' tokens stop and the queued items end cancelled unrun;
    // then every worker closes its native state and ends, and is joined. A later
    // InitializeAsync starts afresh.
    static void Shutdown();
    // Returns a pool that was shut down to the state of one never started (tests).
    static void ForgetShutdownForTesting();

    // The workers' full names (the operating system may hold a shortened name).
    static QStringList WorkerNames();

    static std::chrono::milliseconds StartupTimeout();
    // Replaces the 30-second wait of EnsureInitialized (tests).
    static void SetStartupTimeout(std::chrono::milliseconds timeout);
};

} // namespace Qv::SwissEphemeris
