#pragma once

// The window as the host of the running operation. The worker calls in from its own thread;
// each call is queued to the user-interface thread in the order made and never waits for it
// (the window may be joining the worker at that moment). The progress bar's million steps are
// coalesced: at most one update is on its way at a time, showing the latest position.

#include "operations/WorkerHost.h"

#include <QObject>
#include <atomic>
#include <cstddef>
#include <functional>

namespace morwick::ui {

class WindowHost : public QObject, public operations::WorkerHost {
    Q_OBJECT
public:
    // What the window does for each call, on the user-interface thread.
    struct Handlers {
        std::function<void()> enterRunningState;
        std::function<void(int position, int maximum)> showProgress;
        std::function<void()> leaveRunningState;
        std::function<void()> refreshSelection;
        std::function<void()> updateFileCount;
        // The folders an add of a folder could not read, once at its end (count 0: none).
        std::function<void(const operations::UnreadFolders& unread)> showUnreadFolders;
        // The run broke off on an error (runFailed), with its reason.
        std::function<void(const QString& reason)> runFailed;
        // An undo of a batch: how many files went back and how many stayed, once at its end.
        std::function<void(std::size_t renamedBack, std::size_t leftAlone)> showRenamedBack;
    };

    explicit WindowHost(Handlers handlers, QObject* parent = nullptr);

    void enterRunningState() override;
    void showProgress(int position, int maximum) override;
    void leaveRunningState() override;
    void refreshSelection() override;
    void updateFileCount() override;
    // Each folder on its own is not shown: the end of the add tells of them all.
    void showUnreadFolders(const operations::UnreadFolders& unread) override;
    void runFailed(const char* reason) override;
    void showRenamedBack(std::size_t renamedBack, std::size_t leftAlone) override;

private:
    bool onOwnThread() const;
    // Runs call here at once, or queued from another thread.
    void deliver(const std::function<void()>& call);

    Handlers m_handlers;
    std::atomic<int> m_position{0};
    std::atomic<int> m_maximum{0};
    std::atomic<bool> m_progressQueued{false};
};

} // namespace morwick::ui
