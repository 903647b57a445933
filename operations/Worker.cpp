#include "operations/Worker.h"

#include "operations/RunningOperation.h"
#include "operations/WorkerHost.h"
#include "platform/FileSystem.h"

#include <exception>
#include <new>

namespace morwick::operations {

namespace {
// Set for the whole run and end steps of a worker, on its own thread. The worker cannot use its
// std::thread object for this: the owner may still be assigning it when a short run ends.
thread_local bool s_onWorkerThread = false;
} // namespace

bool Worker::onWorkerThread() noexcept {
    return s_onWorkerThread;
}

Worker::~Worker() {
    // The registry joins before it disposes; this only guards a worker destroyed mid-start.
    if (m_thread.joinable())
        m_thread.join();
}

bool Worker::nextEntry() {
    if (m_beforeEntry)
        m_beforeEntry(m_reached);
    ++m_reached;
    return !terminated();
}

bool Worker::nextEntryShared() {
    if (!m_beforeEntry)
        return !terminated();
    std::lock_guard<std::mutex> lock(m_beforeEntryMutex);
    return nextEntry();
}

void Worker::setProgressMaximum(int maximum) {
    m_maximum.store(maximum, std::memory_order_relaxed);
    m_position.store(0, std::memory_order_relaxed);
    m_host->showProgress(0, maximum);
}

void Worker::setProgressPosition(int position) {
    m_position.store(position, std::memory_order_relaxed);
    m_host->showProgress(position, m_maximum.load(std::memory_order_relaxed));
}

void Worker::stepProgress() {
    setProgressPosition(m_position.load(std::memory_order_relaxed) + 1);
}

template <class Step> void Worker::guarded(Step&& step) noexcept {
    const auto tell = [this](const char* reason) noexcept {
        try {
            m_host->runFailed(reason);
        } catch (...) {
            // Out of memory even for the message: nothing is left to tell it with.
        }
    };
    try {
        step();
    } catch (const std::bad_alloc&) {
        tell("out of memory");
    } catch (const std::exception& error) {
        tell(error.what());
    } catch (...) {
        tell("an unknown error");
    }
}

void Worker::run(RunningOperation& registry) noexcept {
    s_onWorkerThread = true;
    guarded([this] { execute(); });
    endSteps(registry);
    s_onWorkerThread = false;
}

void Worker::endSteps(RunningOperation& registry) noexcept {
    guarded([this] { finish(); });
    // Cleared after the run's last change to the list, before the window is unlocked.
    registry.cleared();
    m_host->leaveRunningState();
    m_host->refreshSelection();
    platform::setExeFolderCurrent();
    m_host->updateFileCount();
}

} // namespace morwick::operations
