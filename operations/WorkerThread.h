#pragma once

// The common frame of the operations that walk the list or the disk on a worker thread: the
// stop request, the progress bar, the per-entry test and the steps that end every run.
//
// A worker is created on the owner thread with its arguments (it owns copies of them) and
// handed to TZbRunningOperation::Start, which sets it up, registers it and starts its thread.
// The registry owns it and joins its thread; a worker runs once.

#include <atomic>
#include <functional>
#include <thread>

class IWorkerHost;
class TZbRunningOperation;

class TZbThread {
public:
    TZbThread() = default;
    virtual ~TZbThread();
    TZbThread(const TZbThread&) = delete;
    TZbThread& operator=(const TZbThread&) = delete;

    // Asks the run to end before the next entry or file; the entry in hand is finished first.
    // Returns at once; any thread.
    void Terminate() noexcept { terminated_.store(true, std::memory_order_relaxed); }
    bool Terminated() const noexcept { return terminated_.load(std::memory_order_relaxed); }

    // Test seam, set before the start: called on the worker thread before each entry or file,
    // ahead of the stop test, with the number of entries and files reached so far in this run.
    // A test calls Terminate from it to stop after exactly that many.
    void SetBeforeEntry(std::function<void(int reached)> hook) { beforeEntry_ = std::move(hook); }

    // Progress as last reported, for tests and for hosts that poll.
    int ProgressPosition() const noexcept { return position_.load(std::memory_order_relaxed); }
    int ProgressMaximum() const noexcept { return maximum_.load(std::memory_order_relaxed); }

    // True on a thread that is running a worker's run or end steps.
    static bool OnWorkerThread() noexcept;

protected:
    // On the owner thread, before the thread starts and after the registry accepted the worker:
    // the undo step where the operation keeps one, and the progress bar's maximum.
    virtual void Prepare() = 0;
    // The run, on the worker thread. An exception breaks the run off silently.
    virtual void Execute() = 0;
    // The first end step, on the worker thread: emptying the undo history where the operation
    // does so, and freeing its arguments.
    virtual void Finish() {}

    // Before each entry or file: calls the test hook, then tests the stop request. False when the
    // run must end.
    bool NextEntry();

    // Maximum and position 0.
    void SetProgressMaximum(int maximum);
    void SetProgressPosition(int position);
    void StepProgress();

private:
    friend class TZbRunningOperation;

    void Run(TZbRunningOperation& registry) noexcept;
    void EndSteps(TZbRunningOperation& registry) noexcept;

    std::atomic<bool> terminated_{false};
    std::function<void(int)> beforeEntry_;
    int reached_ = 0;
    std::atomic<int> position_{0};
    std::atomic<int> maximum_{0};
    IWorkerHost* host_ = nullptr;
    std::thread thread_;
};
