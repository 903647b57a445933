#pragma once

// What a running operation needs from the program that shows it: the main window, or the
// command-line tool. The window and the tool implement it.
//
// Threads: enterRunningState and the first showProgress are called on the thread that starts
// the operation (the owner thread, the one that holds the RunningOperation). Everything else
// is called on the worker thread while the run goes on and in its end steps. A host that draws
// on another thread hands the calls over there (queued, in the order made). No call may wait for
// the owner thread: the owner thread may be joining the worker at that moment (closing the
// window). No call may throw.
//
// A host that hands leaveRunningState to another thread should test
// RunningOperation::isRunning when the call arrives: the running operation is cleared before
// leaveRunningState is made, so a new operation may already have started by then.

#include "operations/UnreadFolders.h"

#include <cstddef>

namespace morwick::operations {

class WorkerHost {
public:
    virtual ~WorkerHost() = default;

    // The operation is registered and its thread is about to start: disable the add commands,
    // refresh the commands (they now see a running operation), show the progress line in place
    // of the name editor line and disable the name editor.
    virtual void enterRunningState() = 0;

    // The progress bar. Called once when the operation is set up (position 0) and then once per
    // entry or file, so a million times in a large run: keep it cheap (store and coalesce).
    // The position may pass the maximum (adding chosen files sets it to their number less one):
    // draw it clamped.
    virtual void showProgress(int position, int maximum) = 0;

    // An add could not read a folder (UnreadFolders), with error the errno; folder is its full
    // path, ending in the separator. Called as the walk meets it, so it may come often: keep it
    // cheap. A host that shows nothing of it keeps the default.
    virtual void folderUnreadable(const Text& folder, int error) {
        (void)folder;
        (void)error;
    }
    // Once at the end of an add of a folder, in its first end step, before those below: the
    // folders it could not read, none (count 0) when it read them all.
    virtual void showUnreadFolders(const UnreadFolders& unread) { (void)unread; }

    // The run broke off on an error it could not handle, such as running out of memory; reason
    // says which ("out of memory", or the error's own text). Called on the worker thread before
    // the end steps; the entries done so far keep what the run wrote.
    virtual void runFailed(const char* reason) = 0;

    // Once at the end of an undo of a batch, in its first end step: how many files went back to
    // their old names and how many were left where they are. A host that shows nothing of it
    // keeps the default.
    virtual void showRenamedBack(std::size_t renamedBack, std::size_t leftAlone) {
        (void)renamedBack;
        (void)leftAlone;
    }

    // End steps, in this order, after the running operation was cleared:
    // enable the add commands and put the name editor line back in place of the progress line;
    virtual void leaveRunningState() = 0;
    // the selection refresh: the name editor shows the current entry and is enabled when one is
    // selected, and the commands are refreshed;
    virtual void refreshSelection() = 0;
    // the file count in the status line.
    virtual void updateFileCount() = 0;
};

} // namespace morwick::operations
