#pragma once

// A host that records what the operations tell it, for the tests. Safe to call from any thread.

#include "operations/RunningOperation.h"
#include "operations/WorkerHost.h"
#include "text/Text.h"

#include <mutex>
#include <string>
#include <vector>

class RecordingHost : public morwick::operations::WorkerHost {
public:
    // Set after construction so that the running state can be checked at each call.
    const morwick::operations::RunningOperation* registry = nullptr;

    void enterRunningState() override { note("enter"); }
    void showProgress(int position, int maximum) override {
        std::lock_guard lock(m_mutex);
        m_positions.push_back(position);
        m_maximum = maximum;
    }
    void leaveRunningState() override { note("leave"); }
    void refreshSelection() override { note("selection"); }
    void updateFileCount() override { note("count"); }
    void runFailed(const char* reason) override {
        note((std::string("failed: ") + reason).c_str());
    }
    void showRenamedBack(std::size_t renamedBack, std::size_t leftAlone) override {
        note(("renamed back " + std::to_string(renamedBack) + " " + std::to_string(leftAlone))
                 .c_str());
    }
    void folderUnreadable(const morwick::Text& folder, int error) override {
        std::lock_guard lock(m_mutex);
        m_unreadable.push_back(morwick::text::toUtf8(folder) + " " + std::to_string(error));
    }
    void showUnreadFolders(const morwick::operations::UnreadFolders& unread) override {
        std::lock_guard lock(m_mutex);
        m_shownUnread.push_back(unread);
    }

    // Lets a test worker put its own steps into the same record.
    void mark(const char* step) { note(step); }

    std::vector<std::string> calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Whether the registry said "running" at each call, in the order of calls().
    std::vector<bool> runningAtCalls() const {
        std::lock_guard lock(m_mutex);
        return m_running;
    }
    std::vector<int> positions() const {
        std::lock_guard lock(m_mutex);
        return m_positions;
    }
    // Each folderUnreadable call as "path errno", and each showUnreadFolders.
    std::vector<std::string> unreadable() const {
        std::lock_guard lock(m_mutex);
        return m_unreadable;
    }
    std::vector<morwick::operations::UnreadFolders> shownUnread() const {
        std::lock_guard lock(m_mutex);
        return m_shownUnread;
    }
    int maximum() const {
        std::lock_guard lock(m_mutex);
        return m_maximum;
    }

private:
    void note(const char* call) {
        std::lock_guard lock(m_mutex);
        m_calls.emplace_back(call);
        m_running.push_back(registry && registry->isRunning());
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::vector<bool> m_running;
    std::vector<int> m_positions;
    std::vector<std::string> m_unreadable;
    std::vector<morwick::operations::UnreadFolders> m_shownUnread;
    int m_maximum = -1;
};
