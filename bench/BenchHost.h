#pragma once

// What the benchmarks run the operations with: a host that shows nothing, and the list, undo
// history, engine and running operation together, set up as the window sets them up.

#include "engine/SearchEngine.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/RunningOperation.h"
#include "operations/WorkerHost.h"

#include <memory>

class TBenchHost : public IWorkerHost {
public:
    void EnterRunningState() override {}
    void ShowProgress(int, int) override {}
    void LeaveRunningState() override {}
    void RefreshSelection() override {}
    void UpdateFileCount() override {}
};

class TBenchSession {
public:
    TBenchSession();

    // Starts the worker and waits for its end steps; the milliseconds from the start to the end.
    // The undo history is emptied afterwards, as the command-line tool does, so that repeated
    // runs do not pile up steps.
    double Run(std::unique_ptr<TZbThread> worker);
    // The same, the undo history kept as the run leaves it.
    double RunKeepingHistory(std::unique_ptr<TZbThread> worker);

    TFileList List;
    TZbUndo Undo;
    TZbSearchEngine Engine;

private:
    TBenchHost host_;
    TZbRunningOperation running_{host_}; // last: nothing outlives it
};
