#pragma once

// One run of the tool: the list, the undo history the workers keep, the pattern engine and the
// one running operation, and the operations of the command line started one after the other,
// each with what the window's command or panel start button hands it, and each waited for.

#include "cli/CliOptions.h"
#include "cli/HeadlessHost.h"
#include "cli/PathArguments.h"
#include "engine/SearchEngine.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/RunningOperation.h"

#include <atomic>
#include <memory>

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

    const TFileList& List() const { return list_; }
    // Entries whose state image is 2 (failed).
    int FailedCount() const;

private:
    void Start(std::unique_ptr<TZbThread> worker, const char* label, bool countsFiles);
    void SetUpSearch(const TCliOperation& operation, const TCliOptions& options, bool replace);

    TFileList list_;
    TZbUndo undo_;
    TZbSearchEngine engine_;
    THeadlessHost host_;
    std::atomic<bool> interrupted_{false};
    TZbRunningOperation running_; // last: stops and waits for a worker before the rest goes
};
