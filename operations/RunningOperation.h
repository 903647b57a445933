#pragma once

// The one running operation: the window's (or the tool's) reference to the worker that runs.
// It is the only lock between operations: Start refuses a second worker while one runs.
//
// Start, Wait, StopAndWait and Reap belong to the owner thread (the window's). IsRunning and
// RequestStop may be called from any thread.

#include "operations/WorkerThread.h"

#include <atomic>
#include <memory>
#include <mutex>

class IWorkerHost;

class TZbRunningOperation {
public:
    explicit TZbRunningOperation(IWorkerHost& host) : host_(host) {}
    // Stops a running worker and waits for it: nothing outlives the list it works on.
    ~TZbRunningOperation();
    TZbRunningOperation(const TZbRunningOperation&) = delete;
    TZbRunningOperation& operator=(const TZbRunningOperation&) = delete;

    // Sets the worker up (its undo step, its progress bar), registers it, puts the host into the
    // running state and starts its thread, in that order. While another operation runs the
    // worker is discarded untouched (no undo step is opened) and the result is false.
    bool Start(std::unique_ptr<TZbThread> worker);

    bool IsRunning() const noexcept { return running_.load(std::memory_order_acquire); }

    // Asks the running worker to stop; returns at once. Nothing when idle.
    void RequestStop();

    // Waits until the last started worker has ended its run and its end steps, then disposes of
    // it. The end steps call the host from the worker thread meanwhile.
    void Wait();

    // What closing the window does: the entry in hand is finished, so no file is left under a
    // temporary name, and then the worker is gone.
    void StopAndWait();

    // Disposes of a worker whose run has ended (its thread is joined); nothing while one runs.
    void Reap();

private:
    friend class TZbThread;
    void Cleared() noexcept { running_.store(false, std::memory_order_release); }
    void Dispose();

    IWorkerHost& host_;
    std::atomic<bool> running_{false};
    std::mutex mutex_; // guards current_ against RequestStop from another thread
    std::unique_ptr<TZbThread> current_;
};
