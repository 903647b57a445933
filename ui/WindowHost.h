#pragma once

// The window as the host of the running operation. The worker calls in from its own thread;
// each call is queued to the user-interface thread in the order made and never waits for it
// (the window may be joining the worker at that moment). The progress bar's million steps are
// coalesced: at most one update is on its way at a time, showing the latest position.

#include "operations/WorkerHost.h"

#include <QObject>
#include <atomic>
#include <functional>

class TWindowHost : public QObject, public IWorkerHost {
    Q_OBJECT
public:
    // What the window does for each call, on the user-interface thread.
    struct THandlers {
        std::function<void()> EnterRunningState;
        std::function<void(int position, int maximum)> ShowProgress;
        std::function<void()> LeaveRunningState;
        std::function<void()> RefreshSelection;
        std::function<void()> UpdateFileCount;
    };

    explicit TWindowHost(THandlers handlers, QObject* parent = nullptr);

    void EnterRunningState() override;
    void ShowProgress(int position, int maximum) override;
    void LeaveRunningState() override;
    void RefreshSelection() override;
    void UpdateFileCount() override;

private:
    bool OnOwnThread() const;
    // Runs call here at once, or queued from another thread.
    void Deliver(const std::function<void()>& call);

    THandlers handlers_;
    std::atomic<int> position_{0};
    std::atomic<int> maximum_{0};
    std::atomic<bool> progressQueued_{false};
};
