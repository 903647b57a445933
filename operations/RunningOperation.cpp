#include "operations/RunningOperation.h"

#include "operations/WorkerHost.h"

#include <system_error>

TZbRunningOperation::~TZbRunningOperation() {
    StopAndWait();
}

bool TZbRunningOperation::Start(std::unique_ptr<TZbThread> worker) {
    if (!worker || IsRunning())
        return false;
    // Called from a worker's own run or end steps: it cannot be joined from there.
    if (TZbThread::OnWorkerThread())
        return false;
    // The previous worker has cleared the registration; its last end steps may still be running.
    Dispose();

    worker->host_ = &host_;
    worker->Prepare();
    TZbThread* raw = worker.get();
    {
        std::lock_guard lock(mutex_);
        current_ = std::move(worker);
    }
    // Registered before the window is locked and before the thread starts, so that the command
    // refresh sees it and a very short run cannot end before it is registered.
    running_.store(true, std::memory_order_release);
    host_.EnterRunningState();
    try {
        raw->thread_ = std::thread([this, raw] { raw->Run(*this); });
    } catch (const std::system_error&) {
        // No thread: the run is empty, but the end steps still unlock the window.
        raw->EndSteps(*this);
    }
    return true;
}

void TZbRunningOperation::RequestStop() {
    std::lock_guard lock(mutex_);
    if (current_ && IsRunning())
        current_->Terminate();
}

void TZbRunningOperation::Wait() {
    Dispose();
}

void TZbRunningOperation::StopAndWait() {
    RequestStop();
    Dispose();
}

void TZbRunningOperation::Reap() {
    if (!IsRunning())
        Dispose();
}

void TZbRunningOperation::Dispose() {
    TZbThread* raw = nullptr;
    {
        std::lock_guard lock(mutex_);
        raw = current_.get();
    }
    if (!raw)
        return;
    if (raw->thread_.joinable())
        raw->thread_.join();
    std::unique_ptr<TZbThread> done;
    {
        std::lock_guard lock(mutex_);
        done = std::move(current_);
    }
}
