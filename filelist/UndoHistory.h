#pragma once

// The undo history: up to ten steps, newest last; Undo reverts the newest and forgets it.
//
// Threads: BeginStep, Undo and Clear run while no operation runs or at an operation's start or
// end; RecordEntry runs on the thread of the operation that owns the newest step. Count may be
// read from any thread at any time.

#include "filelist/UndoSteps.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

class TZbUndo {
public:
    static constexpr int Limit = 10;

    TZbUndo();
    ~TZbUndo();
    TZbUndo(const TZbUndo&) = delete;
    TZbUndo& operator=(const TZbUndo&) = delete;

    // Opens a new empty step for list; the oldest is discarded when ten are held. A step takes
    // snapshots until the next BeginStep.
    void BeginStep(TFileList& list, TUndoKind kind);
    // Hands the entry at index to the newest step; nothing when the history is empty.
    void RecordEntry(int index);
    // Makes room in the newest step for count more entries, for a run that knows how many it
    // will record; nothing when the history is empty.
    void ReserveEntries(int count);
    // Reverts the newest step and discards it; nothing when the history is empty.
    void Undo();
    // Discards every step.
    void Clear();

    int Count() const { return count_.load(); }
    const TZbUStep* Newest() const { return steps_.empty() ? nullptr : steps_.back().get(); }

    // Called after BeginStep, Undo and Clear, from the thread that called them (the window's
    // command refresh).
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void Changed();

    std::deque<std::unique_ptr<TZbUStep>> steps_; // oldest first
    std::atomic<int> count_{0};
    std::function<void()> onChange_;
};
