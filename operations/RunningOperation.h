#pragma once

// The one running operation: the window's (or the tool's) reference to the worker that runs.
// It is the only lock between operations: Start refuses a second worker while one runs.
//
// Start, Wait, stopAndWait and Reap belong to the owner thread (the window's). isRunning and
// requestStop may be called from any thread.

#include "operations/Worker.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace morwick::operations {

class WorkerHost;

class RunningOperation {
public:
    explicit RunningOperation(WorkerHost& host) : m_host(host) {}
    // Stops a running worker and waits for it: nothing outlives the list it works on.
    ~RunningOperation();
    RunningOperation(const RunningOperation&) = delete;
    RunningOperation& operator=(const RunningOperation&) = delete;

    // Sets the worker up (its undo step, its progress bar), registers it, puts the host into the
    // running state and starts its thread, in that order. While another operation runs the
    // worker is discarded untouched (no undo step is opened) and the result is false.
    bool start(std::unique_ptr<Worker> worker);

    bool isRunning() const noexcept { return m_running.load(std::memory_order_acquire); }

    // Asks the running worker to stop; returns at once. Nothing when idle.
    void requestStop();

    // Waits until the last started worker has ended its run and its end steps, then disposes of
    // it. The end steps call the host from the worker thread meanwhile.
    void wait();

    // What closing the window does: the entry in hand is finished, so no file is left under a
    // temporary name, and then the worker is gone.
    void stopAndWait();

    // Disposes of a worker whose run has ended (its thread is joined); nothing while one runs.
    void reap();

private:
    friend class Worker;
    void cleared() noexcept { m_running.store(false, std::memory_order_release); }
    void dispose();

    WorkerHost& m_host;
    std::atomic<bool> m_running{false};
    std::mutex m_mutex; // guards m_current against requestStop from another thread
    std::unique_ptr<Worker> m_current;
};

} // namespace morwick::operations
