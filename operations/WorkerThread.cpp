#include "operations/WorkerThread.h"

#include "operations/RunningOperation.h"
#include "operations/WorkerHost.h"
#include "platform/FileSystem.h"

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
    maximum_ = maximum;
    position_ = 0;
    host_->ShowProgress(position_, maximum_);
}

void TZbThread::SetProgressPosition(int position) {
    position_ = position;
    host_->ShowProgress(position_, maximum_);
}

void TZbThread::StepProgress() {
    SetProgressPosition(position_ + 1);
}

void TZbThread::Run(TZbRunningOperation& registry) noexcept {
    try {
        Execute();
    } catch (...) {
        // A run broken off by an error ends silently; what it did so far stays.
    }
    EndSteps(registry);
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
