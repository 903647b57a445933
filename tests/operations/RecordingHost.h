#pragma once

// A host that records what the operations tell it, for the tests. Safe to call from any thread.

#include "operations/RunningOperation.h"
#include "operations/WorkerHost.h"

#include <mutex>
#include <string>
#include <vector>

class TRecordingHost : public IWorkerHost {
public:
    // Set after construction so that the running state can be checked at each call.
    const TZbRunningOperation* Registry = nullptr;

    void EnterRunningState() override { Note("enter"); }
    void ShowProgress(int position, int maximum) override {
        std::lock_guard lock(mutex_);
        positions_.push_back(position);
        maximum_ = maximum;
    }
    void LeaveRunningState() override { Note("leave"); }
    void RefreshSelection() override { Note("selection"); }
    void UpdateFileCount() override { Note("count"); }

    // Lets a test worker put its own steps into the same record.
    void Mark(const char* step) { Note(step); }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Whether the registry said "running" at each call, in the order of Calls().
    std::vector<bool> RunningAtCalls() const {
        std::lock_guard lock(mutex_);
        return running_;
    }
    std::vector<int> Positions() const {
        std::lock_guard lock(mutex_);
        return positions_;
    }
    int Maximum() const {
        std::lock_guard lock(mutex_);
        return maximum_;
    }

private:
    void Note(const char* call) {
        std::lock_guard lock(mutex_);
        calls_.emplace_back(call);
        running_.push_back(Registry && Registry->IsRunning());
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<bool> running_;
    std::vector<int> positions_;
    int maximum_ = -1;
};
