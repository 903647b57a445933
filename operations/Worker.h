#pragma once

// The common frame of the operations that walk the list or the disk on a worker thread: the
// stop request, the progress bar, the per-entry test and the steps that end every run.
//
// A worker is created on the owner thread with its arguments (it owns copies of them) and
// handed to RunningOperation::Start, which sets it up, registers it and starts its thread.
// The registry owns it and joins its thread; a worker runs once.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace morwick::operations {

class WorkerHost;
class RunningOperation;

class Worker {
public:
    Worker() = default;
    virtual ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Asks the run to end before the next entry or file; the entry in hand is finished first.
    // Returns at once; any thread.
    void terminate() noexcept { m_terminated.store(true, std::memory_order_relaxed); }
    bool terminated() const noexcept { return m_terminated.load(std::memory_order_relaxed); }

    // Test seam, set before the start: called on the worker thread before each entry or file,
    // ahead of the stop test, with the number of entries and files reached so far in this run.
    // A test calls Terminate from it to stop after exactly that many.
    void setBeforeEntry(std::function<void(int reached)> hook) { m_beforeEntry = std::move(hook); }

    // Progress as last reported, for tests and for hosts that poll.
    int progressPosition() const noexcept { return m_position.load(std::memory_order_relaxed); }
    int progressMaximum() const noexcept { return m_maximum.load(std::memory_order_relaxed); }

    // True on a thread that is running a worker's run or end steps.
    static bool onWorkerThread() noexcept;

protected:
    // On the owner thread, before the thread starts and after the registry accepted the worker:
    // the undo step where the operation keeps one, and the progress bar's maximum.
    virtual void prepare() = 0;
    // The run, on the worker thread. An exception breaks the run off; the host is told why
    // (WorkerHost::runFailed), and what the run did so far stays.
    virtual void execute() = 0;
    // The first end step, on the worker thread: emptying the undo history where the operation
    // does so, and freeing its arguments.
    virtual void finish() {}

    // Before each entry or file: calls the test hook, then tests the stop request. False when the
    // run must end.
    bool nextEntry();
    // The same from any thread of a pool working for the run: the test hook under a lock.
    bool nextEntryShared();

    // Who shows the run; set before prepare.
    WorkerHost& host() const { return *m_host; }

    // Maximum and position 0.
    void setProgressMaximum(int maximum);
    void setProgressPosition(int position);
    void stepProgress();

private:
    friend class RunningOperation;

    void run(RunningOperation& registry) noexcept;
    void endSteps(RunningOperation& registry) noexcept;
    // Runs a step; an exception out of it is told to the host.
    template <class Step> void guarded(Step&& step) noexcept;

    std::atomic<bool> m_terminated{false};
    std::function<void(int)> m_beforeEntry;
    std::mutex m_beforeEntryMutex;
    int m_reached = 0;
    std::atomic<int> m_position{0};
    std::atomic<int> m_maximum{0};
    WorkerHost* m_host = nullptr;
    std::thread m_thread;
};

} // namespace morwick::operations
