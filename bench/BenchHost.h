#pragma once

// What the benchmarks run the operations with: a host that shows nothing, and the list, undo
// history, engine and running operation together, set up as the window sets them up.

#include "engine/SearchEngine.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/RunningOperation.h"
#include "operations/WorkerHost.h"

#include <cstdio>
#include <memory>

class BenchHost : public morwick::operations::WorkerHost {
public:
    void enterRunningState() override {}
    void showProgress(int, int) override {}
    void leaveRunningState() override {}
    void refreshSelection() override {}
    void updateFileCount() override {}
    void runFailed(const char* reason) override {
        std::fprintf(stderr, "run failed: %s\n", reason);
    }
};

class BenchSession {
public:
    BenchSession();

    // Starts the worker and waits for its end steps; the milliseconds from the start to the end.
    // The undo history is emptied afterwards, as the command-line tool does, so that repeated
    // runs do not pile up steps.
    double run(std::unique_ptr<morwick::operations::Worker> worker);
    // The same, the undo history kept as the run leaves it.
    double runKeepingHistory(std::unique_ptr<morwick::operations::Worker> worker);

    morwick::filelist::FileList list;
    morwick::filelist::UndoHistory undo;
    morwick::engine::SearchEngine engine;

private:
    BenchHost m_host;
    morwick::operations::RunningOperation m_running{m_host}; // last: nothing outlives it
};
