#pragma once

// The undo history: up to ten steps, newest last; Undo reverts the newest and forgets it.
//
// Threads: beginStep, Undo and Clear run while no operation runs or at an operation's start or
// end; recordEntry runs on the thread of the operation that owns the newest step. Count may be
// read from any thread at any time.

#include "filelist/UndoSteps.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

namespace morwick::filelist {

class UndoHistory {
public:
    static constexpr int limit = 10;

    UndoHistory();
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Opens a new empty step for list; the oldest is discarded when ten are held. A step takes
    // snapshots until the next beginStep.
    void beginStep(FileList& list, UndoKind kind);
    // Hands the entry at index to the newest step; nothing when the history is empty.
    void recordEntry(int index);
    // Makes room in the newest step for count more entries, for a run that knows how many it
    // will record; nothing when the history is empty.
    void reserveEntries(int count);
    // Reverts the newest step and discards it; nothing when the history is empty.
    void undo();
    // Discards every step.
    void clear();
    // Off: beginStep opens no step, so nothing is recorded and there is nothing to undo; for a
    // user of the list that never undoes. On from the start.
    void setRecording(bool on);
    bool isRecording() const { return m_recording; }

    int count() const { return m_count.load(); }
    const UndoStep* newest() const { return m_steps.empty() ? nullptr : m_steps.back().get(); }

    // Called after beginStep, Undo and Clear, from the thread that called them (the window's
    // command refresh).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed();

    std::deque<std::unique_ptr<UndoStep>> m_steps; // oldest first
    std::atomic<int> m_count{0};
    std::function<void()> m_onChange;
    bool m_recording = true;
};

} // namespace morwick::filelist
