#include "operations/RunningOperation.h"

#include "operations/WorkerHost.h"

#include <system_error>

namespace morwick::operations {

RunningOperation::~RunningOperation() {
    stopAndWait();
}

bool RunningOperation::start(std::unique_ptr<Worker> worker) {
    if (!worker || isRunning())
        return false;
    // Called from a worker's own run or end steps: it cannot be joined from there.
    if (Worker::onWorkerThread())
        return false;
    // The previous worker has cleared the registration; its last end steps may still be running.
    dispose();

    worker->m_host = &m_host;
    worker->prepare();
    Worker* raw = worker.get();
    {
        std::lock_guard lock(m_mutex);
        m_current = std::move(worker);
    }
    // Registered before the window is locked and before the thread starts, so that the command
    // refresh sees it and a very short run cannot end before it is registered.
    m_running.store(true, std::memory_order_release);
    m_host.enterRunningState();
    try {
        raw->m_thread = std::thread([this, raw] { raw->run(*this); });
    } catch (const std::system_error&) {
        // No thread: the run is empty, but the end steps still unlock the window.
        raw->endSteps(*this);
    }
    return true;
}

void RunningOperation::requestStop() {
    std::lock_guard lock(m_mutex);
    if (m_current && isRunning())
        m_current->terminate();
}

void RunningOperation::wait() {
    dispose();
}

void RunningOperation::stopAndWait() {
    requestStop();
    dispose();
}

void RunningOperation::reap() {
    if (!isRunning())
        dispose();
}

void RunningOperation::dispose() {
    Worker* raw = nullptr;
    {
        std::lock_guard lock(m_mutex);
        raw = m_current.get();
    }
    if (!raw)
        return;
    if (raw->m_thread.joinable())
        raw->m_thread.join();
    std::unique_ptr<Worker> done;
    {
        std::lock_guard lock(m_mutex);
        done = std::move(m_current);
    }
}

} // namespace morwick::operations
