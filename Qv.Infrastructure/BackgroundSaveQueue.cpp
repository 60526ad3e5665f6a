#include "BackgroundSaveQueue.h"

#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace Qv::Infrastructure {

namespace {

QCoro::Task<void> Capture(BackgroundSaveQueue::Save save, std::exception_ptr *error)
{
    try {
        auto saving = save();
        co_await std::move(saving);
    } catch (...) {
        *error = std::current_exception();
    }
}

// Runs the save on the calling worker thread to its end: a pool thread spins no event loop, so a
// nested one delivers whatever the save waits for.
std::exception_ptr RunToEnd(const BackgroundSaveQueue::Save &save)
{
    std::exception_ptr error;
    QCoro::waitFor(Capture(save, &error));
    return error;
}

} // namespace

BackgroundSaveQueue::BackgroundSaveQueue(QObject *parent)
    : QObject(parent)
{ }

QCoro::Task<void> BackgroundSaveQueue::SaveAsync(Save save)
{
    if (!save)
        throw Platform::ArgumentNullError(QStringLiteral("save"));
    State &state = *m_State;
    const std::uint64_t ticket = ++state.Issued;
    // A save still waiting is replaced: this one writes its document and everything before it.
    state.Newest = std::move(save);
    ++state.Outstanding;
    auto running = RunAsync(m_State, this, ticket);
    co_await std::move(running);
}

QCoro::Task<void> BackgroundSaveQueue::RunAsync(std::shared_ptr<State> state,
                                                QPointer<BackgroundSaveQueue> self,
                                                std::uint64_t ticket)
{
    std::exception_ptr error;
    try {
        Platform::AsyncMutex::Awaiter entering = state->Gate.LockAsync();
        Platform::AsyncMutex::Lock lock = co_await entering;
        if (state->Covered < ticket) {
            Save save = std::exchange(state->Newest, nullptr);
            const std::uint64_t covers = state->Issued;
            QFuture<std::exception_ptr> running
                = QtConcurrent::run(&Platform::BulkWorkPool(), [save = std::move(save)] {
                      Platform::LowerCurrentThreadPriority();
                      return RunToEnd(save);
                  });
            state->CoveredError = co_await std::move(running);
            state->Covered = covers;
        }
        error = state->CoveredError;
    } catch (...) {
        error = std::current_exception();
    }
    if (--state->Outstanding == 0 && self)
        emit self->BecameIdle();
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<bool> BackgroundSaveQueue::WaitUntilIdleAsync(std::chrono::milliseconds limit)
{
    if (IsIdle())
        co_return true;
    auto idle = qCoro(this, &BackgroundSaveQueue::BecameIdle, limit);
    const auto outcome = co_await std::move(idle);
    co_return outcome.has_value();
}

} // namespace Qv::Infrastructure
