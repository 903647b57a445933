#pragma once

// The host of the operations when there is no window: nothing to lock or refresh, only the
// progress line. Add operations show how many files are listed (their bar cycles), the others
// the entry reached and the number of entries.

#include "cli/ProgressLine.h"
#include "operations/WorkerHost.h"

#include <string>

class TFileList;

class THeadlessHost : public IWorkerHost {
public:
    THeadlessHost(const TFileList& list, TProgressLine& progress)
        : list_(list), progress_(progress) {}

    // Before each operation starts.
    void SetOperation(std::string label, bool countsFiles);

    void EnterRunningState() override;
    void ShowProgress(int position, int maximum) override;
    void LeaveRunningState() override;
    void RefreshSelection() override {}
    void UpdateFileCount() override {}

private:
    const TFileList& list_;
    TProgressLine& progress_;
    std::string label_;
    bool countsFiles_ = false;
};
