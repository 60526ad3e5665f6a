#include "SwissEphemerisThreadPool.h"

#include "Ephemeris.h"

#include <Qv.Platform/Cancellation.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/ThreadNames.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>

#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Qv::SwissEphemeris {

using SwissEphemerisLibrary::Compute;

namespace {

using Promise = std::shared_ptr<QPromise<void>>;

struct WorkItem
{
    std::function<void(std::stop_token)> Work;
    // Stops when the caller's token or the pool's shutdown does.
    std::unique_ptr<Platform::LinkedStopSource> Stop;
    Promise Completion;
};

// First in, first out; Take blocks while empty and gives nothing once completed and drained.
class WorkQueue final
{
public:
    // False once the queue is completed: no worker would take the item any more.
    bool Add(WorkItem &item)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Completed)
                return false;
            m_Items.push_back(std::move(item));
        }
        m_Changed.notify_one();
        return true;
    }

    std::optional<WorkItem> Take()
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Items.empty() || m_Completed; });
        if (m_Items.empty())
            return std::nullopt;
        WorkItem item = std::move(m_Items.front());
        m_Items.pop_front();
        return item;
    }

    void Complete()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Completed = true;
        }
        m_Changed.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<WorkItem> m_Items;
    bool m_Completed = false;
};

// Threads that complete the work items' promises, so continuations never run on a worker. A
// pool of its own: Qt's global pool may be full of tasks that block waiting for these very
// promises, and would then never get to complete them. Never destroyed, like the pool state.
QThreadPool &CompletionThreads()
{
    static QThreadPool *threads = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(16);
        pool->setExpiryTimeout(10000);
        return pool;
    }();
    return *threads;
}

void CompleteElsewhere(Promise promise, std::exception_ptr error)
{
    CompletionThreads().start([promise = std::move(promise), error] {
        if (error)
            promise->setException(error);
        promise->finish();
    });
}

struct PoolState
{
    std::mutex InitializationLock;
    // Every native set-up and close of a worker happens under this lock.
    std::mutex NativeLock;

    std::mutex Mutex; // guards the members below
    std::condition_variable StartedChanged;
    bool Started = false;
    // Set by Shutdown until the next start: runs then fail at once instead of waiting.
    bool ShutDown = false;
    // Stops the running items when the pool shuts down; a new one for every start.
    std::stop_source Stopping;
    std::vector<QThread *> Workers;
    QStringList WorkerNames;
    std::shared_ptr<WorkQueue> Queue;
    Promise Ready;
    bool ReadySettled = false;
    std::atomic<int> ReadyCount{0};
    std::chrono::milliseconds StartupTimeout{std::chrono::seconds(30)};
};

// Never destroyed: workers of a pool that was not shut down may still run at process exit.
PoolState &State()
{
    static PoolState *state = new PoolState;
    return *state;
}

void SettleReady(const Promise &ready, std::exception_ptr error)
{
    PoolState &state = State();
    {
        std::lock_guard lock(state.Mutex);
        if (state.Ready != ready || state.ReadySettled)
            return;
        state.ReadySettled = true;
    }
    CompleteElsewhere(ready, error);
}

[[noreturn]] void FailShutDown()
{
    throw Platform::InvalidOperationError(
        QStringLiteral("SwissEphemerisThreadPool has been shut down."));
}

void RunItem(WorkItem &item)
{
    const std::stop_token token = item.Stop->Token();
    if (token.stop_requested()) {
        CompleteElsewhere(std::move(item.Completion),
                          std::make_exception_ptr(Platform::OperationCanceledError()));
        return;
    }
    std::exception_ptr error;
    try {
        item.Work(token);
    } catch (...) {
        error = std::current_exception();
    }
    item.Work = nullptr;
    item.Stop.reset();
    CompleteElsewhere(std::move(item.Completion), error);
    std::lock_guard lock(State().NativeLock);
    Ephemeris::ResetThread();
}

void WorkerLoop(int index, std::shared_ptr<WorkQueue> queue, Promise ready, int workerCount)
{
    // The full name is longer than some systems keep.
    Platform::SetOperatingSystemThreadName(QStringLiteral("SwEph-Worker-%1").arg(index));
    PoolState &state = State();
    try {
        {
            std::lock_guard lock(state.NativeLock);
            Ephemeris::InitializeThread();
        }
        if (state.ReadyCount.fetch_add(1) + 1 == workerCount)
            SettleReady(ready, nullptr);
        while (std::optional<WorkItem> item = queue->Take())
            RunItem(*item);
        std::lock_guard lock(state.NativeLock);
        Compute::swe_close();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        {
            std::lock_guard lock(state.NativeLock);
            Compute::swe_close();
        }
        SettleReady(ready, error);
    }
}

} // namespace

int SwissEphemerisThreadPool::DefaultWorkerCount()
{
    return DefaultWorkerCount(QThread::idealThreadCount());
}

int SwissEphemerisThreadPool::DefaultWorkerCount(int processorCount)
{
    return std::max(1, std::min(processorCount, 8));
}

bool SwissEphemerisThreadPool::IsInitialized()
{
    PoolState &state = State();
    std::lock_guard lock(state.Mutex);
    return !state.Workers.empty() && state.Queue;
}

int SwissEphemerisThreadPool::WorkerCount()
{
    PoolState &state = State();
    std::lock_guard lock(state.Mutex);
    return state.Queue ? int(state.Workers.size()) : 0;
}

QFuture<void> SwissEphemerisThreadPool::InitializeAsync(std::optional<std::int32_t> workerCount)
{
    PoolState &state = State();
    std::lock_guard initialization(state.InitializationLock);
    if (IsInitialized())
        throw Platform::InvalidOperationError(
            QStringLiteral("SwissEphemerisThreadPool has already been initialized. Call "
                           "Shutdown() first to reinitialize."));
    if (!Ephemeris::DataPath())
        throw Platform::InvalidOperationError(
            QStringLiteral("Ephemeris.Initialize() must be called before initializing "
                           "SwissEphemerisThreadPool."));

    state.ReadyCount = 0;
    int n = workerCount ? *workerCount : DefaultWorkerCount();
    if (n <= 0)
        n = 1;
    auto queue = std::make_shared<WorkQueue>();
    auto ready = std::make_shared<QPromise<void>>();
    ready->start();
    const QFuture<void> readyFuture = ready->future();

    std::lock_guard lock(state.Mutex);
    state.Queue = queue;
    state.Ready = ready;
    state.ReadySettled = false;
    state.ShutDown = false;
    state.Stopping = std::stop_source();
    state.Workers.clear();
    state.WorkerNames.clear();
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("SwissEphemeris-Worker-%1").arg(i);
        QThread *thread = QThread::create(WorkerLoop, i, queue, ready, n);
        thread->setObjectName(name);
        state.Workers.push_back(thread);
        state.WorkerNames << name;
        thread->start();
    }
    state.Started = true;
    state.StartedChanged.notify_all();
    return readyFuture;
}

void SwissEphemerisThreadPool::EnsureInitialized()
{
    PoolState &state = State();
    std::unique_lock lock(state.Mutex);
    if (!state.Workers.empty() && state.Queue)
        return;
    if (state.ShutDown)
        FailShutDown();
    if (!state.StartedChanged.wait_for(lock, state.StartupTimeout,
                                       [&state] { return state.Started || state.ShutDown; }))
        throw Platform::InvalidOperationError(
            QStringLiteral("SwissEphemerisThreadPool initialization timed out. Ensure "
                           "InitializeAsync() is called at startup."));
    if (!state.Started)
        FailShutDown();
}

QFuture<void> SwissEphemerisThreadPool::RunAsync(std::function<void(std::stop_token)> work,
                                                 std::stop_token token)
{
    EnsureInitialized();
    if (token.stop_requested())
        throw Platform::OperationCanceledError();
    std::shared_ptr<WorkQueue> queue;
    std::stop_token stopping;
    {
        PoolState &state = State();
        std::lock_guard lock(state.Mutex);
        queue = state.Queue;
        stopping = state.Stopping.get_token();
    }
    if (!queue)
        FailShutDown();
    auto completion = std::make_shared<QPromise<void>>();
    completion->start();
    QFuture<void> future = completion->future();
    WorkItem item{std::move(work), std::make_unique<Platform::LinkedStopSource>(token, stopping),
                  std::move(completion)};
    if (!queue->Add(item)) {
        // Shut down after the queue was fetched; the item never ran.
        item.Completion->finish();
        FailShutDown();
    }
    return future;
}

QFuture<void> SwissEphemerisThreadPool::RunAsync(std::function<void()> work, std::stop_token token)
{
    return RunAsync([work = std::move(work)](std::stop_token) { work(); }, std::move(token));
}

void SwissEphemerisThreadPool::Shutdown()
{
    PoolState &state = State();
    std::lock_guard initialization(state.InitializationLock);
    std::vector<QThread *> workers;
    std::shared_ptr<WorkQueue> queue;
    Promise ready;
    std::stop_source stopping;
    {
        std::lock_guard lock(state.Mutex);
        workers.swap(state.Workers);
        queue = std::move(state.Queue);
        ready = state.Ready;
        stopping = state.Stopping;
        state.WorkerNames.clear();
        state.Started = false;
        state.ShutDown = true;
    }
    state.StartedChanged.notify_all();
    // Running items see their token stop; queued ones then end cancelled unrun.
    stopping.request_stop();
    if (queue)
        queue->Complete();
    for (QThread *worker : workers) {
        worker->wait();
        delete worker;
    }
    if (ready)
        SettleReady(ready, std::make_exception_ptr(Platform::OperationCanceledError()));
    std::lock_guard lock(state.Mutex);
    state.Ready.reset();
}

void SwissEphemerisThreadPool::ForgetShutdownForTesting()
{
    PoolState &state = State();
    std::lock_guard lock(state.Mutex);
    state.ShutDown = false;
}

QStringList SwissEphemerisThreadPool::WorkerNames()
{
    PoolState &state = State();
    std::lock_guard lock(state.Mutex);
    return state.WorkerNames;
}

std::chrono::milliseconds SwissEphemerisThreadPool::StartupTimeout()
{
    PoolState &state = State();
    std::lock_guard lock(state.Mutex);
    return state.StartupTimeout;
}

void SwissEphemerisThreadPool::SetStartupTimeout(std::chrono::milliseconds timeout)
{
    PoolState &state = State();
    std::lock_guard lock(state.Mutex);
    state.StartupTimeout = timeout;
}

} // namespace Qv::SwissEphemeris
