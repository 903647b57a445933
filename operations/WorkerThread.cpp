#include "operations/WorkerThread.h"

#include "operations/RunningOperation.h"
#include "operations/WorkerHost.h"
#include "platform/FileSystem.h"

namespace {
// Set for the whole run and end steps of a worker, on its own thread. The worker cannot use its
// std::thread object for this: the owner may still be assigning it when a short run ends.
thread_local bool onWorkerThread = false;
} // namespace

bool TZbThread::OnWorkerThread() noexcept {
    return onWorkerThread;
}

TZbThread::~TZbThread() {
    // The registry joins before it disposes; this only guards a worker destroyed mid-start.
    if (thread_.joinable())
        thread_.join();
}

bool TZbThread::NextEntry() {
    if (beforeEntry_)
        beforeEntry_(reached_);
    ++reached_;
    return !Terminated();
}

void TZbThread::SetProgressMaximum(int maximum) {
    maximum_.store(maximum, std::memory_order_relaxed);
    position_.store(0, std::memory_order_relaxed);
    host_->ShowProgress(0, maximum);
}

void TZbThread::SetProgressPosition(int position) {
    position_.store(position, std::memory_order_relaxed);
    host_->ShowProgress(position, maximum_.load(std::memory_order_relaxed));
}

void TZbThread::StepProgress() {
    SetProgressPosition(position_.load(std::memory_order_relaxed) + 1);
}

void TZbThread::Run(TZbRunningOperation& registry) noexcept {
    onWorkerThread = true;
    try {
        Execute();
    } catch (...) {
        // A run broken off by an error ends silently; what it did so far stays.
    }
    EndSteps(registry);
    onWorkerThread = false;
}

void TZbThread::EndSteps(TZbRunningOperation& registry) noexcept {
    try {
        Finish();
    } catch (...) {
    }
    // Cleared after the run's last change to the list, before the window is unlocked.
    registry.Cleared();
    host_->LeaveRunningState();
    host_->RefreshSelection();
    platform::SetExeFolderCurrent();
    host_->UpdateFileCount();
}
