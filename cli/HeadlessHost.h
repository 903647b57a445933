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
    explicit THeadlessHost(TProgressLine& progress) : progress_(progress) {}

    // The list whose length the add operations show; the session that owns it is made after
    // its host.
    void SetList(const TFileList& list) { list_ = &list; }

    // Before each operation starts.
    void SetOperation(std::string label, bool countsFiles);

    void EnterRunningState() override;
    void ShowProgress(int position, int maximum) override;
    void LeaveRunningState() override;
    void RefreshSelection() override {}
    void UpdateFileCount() override {}

private:
    const TFileList* list_ = nullptr;
    TProgressLine& progress_;
    std::string label_;
    bool countsFiles_ = false;
};
