#pragma once

// One run of the tool: a session over one list, and the operations of the command line started
// one after the other, each with what the window's command or panel start button hands it, and
// each waited for.

#include "cli/CliOptions.h"
#include "cli/HeadlessHost.h"
#include "cli/PathArguments.h"
#include "session/Session.h"

#include <atomic>

class TProgressLine;

class TBatchRun {
public:
    explicit TBatchRun(TProgressLine& progress);

    // "Add file(s)..." for a file, "Add folder..." or with recursive "Add folder tree..." for a
    // folder.
    void Add(const TAddRequest& request, bool recursive);
    // An operation of a panel over the whole list, with the ticks of options. As in the window,
    // nothing starts while the list is empty.
    void Run(const TCliOperation& operation, const TCliOptions& options);
    // "Apply Changes".
    void Apply();

    // Any thread: stops the running operation after the entry in hand and every later one before
    // it starts.
    void Interrupt();
    bool Interrupted() const { return interrupted_.load(); }

    const TFileList& List() const { return session_.List(); }
    // Entries whose state image is 2 (failed).
    int FailedCount() const;

private:
    // Waits for the operation that start started, under the label shown while it runs.
    void Run(const char* label, bool countsFiles, const std::function<bool()>& start);

    THeadlessHost host_;
    std::atomic<bool> interrupted_{false};
    TSession session_; // last: stops and waits for a worker before the host goes
};
