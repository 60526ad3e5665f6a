#include "BackgroundSaveQueue.h"

#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoro/QCoroSignal>

#include <utility>

namespace Qv::Infrastructure {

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
            std::exception_ptr saveError;
            try {
                auto running = Platform::RunToEndAsync(Platform::BulkWorkPool(), std::move(save));
                co_await std::move(running);
            } catch (...) {
                saveError = std::current_exception();
            }
            state->CoveredError = saveError;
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
