#pragma once

#include <Qv.Platform/AsyncMutex.h>

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Qv::Infrastructure {

// Runs the saves of one file on a bulk-work thread, so that the UI thread never waits for the
// disk (an atomic write syncs it). Saves run one at a time, in the order they were handed over;
// one handed over while another runs waits, and of several waiting only the newest runs, since
// each save writes the whole document. Every caller learns the outcome of the save that wrote its
// document. Called on one thread (the UI thread); a save touches only data it holds or shares
// safely, and runs to its end on the worker, pauses included.
class BackgroundSaveQueue final : public QObject
{
    Q_OBJECT

public:
    using Save = std::function<QCoro::Task<void>()>;

    explicit BackgroundSaveQueue(QObject *parent = nullptr);

    // Completes once this save, or a newer one that replaced it, has run; fails with that save's
    // error.
    QCoro::Task<void> SaveAsync(Save save);
    // No save runs or waits.
    bool IsIdle() const { return m_State->Outstanding == 0; }
    // Completes with true once the queue is idle, or with false when the limit passes first.
    QCoro::Task<bool> WaitUntilIdleAsync(std::chrono::milliseconds limit);

signals:
    void BecameIdle();

private:
    // Kept by every waiting call, so that a call resumed after the queue is gone finds its gate.
    struct State
    {
        Platform::AsyncMutex Gate;
        Save Newest;
        std::uint64_t Issued = 0;
        // The saves up to this one have been written by the last save that ran, or failed with
        // its error.
        std::uint64_t Covered = 0;
        std::exception_ptr CoveredError;
        int Outstanding = 0;
    };

    static QCoro::Task<void> RunAsync(std::shared_ptr<State> state,
                                      QPointer<BackgroundSaveQueue> self, std::uint64_t ticket);

    std::shared_ptr<State> m_State = std::make_shared<State>();
};

} // namespace Qv::Infrastructure
