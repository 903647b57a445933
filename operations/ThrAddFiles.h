#pragma once

// Adding chosen files: appends one entry per path, in the given order, unless the file is
// already listed. A path whose file cannot be found ends the run there. The undo history is
// emptied when the run ends.

#include "operations/ListWorker.h"
#include "text/Text.h"

#include <vector>

class ThrAddFiles : public TZbListWorker {
public:
    // Full paths; the worker keeps its own copy.
    ThrAddFiles(TFileList& list, TZbUndo& undo, std::vector<TText> files);

protected:
    void Prepare() override;
    void Execute() override;
    void Finish() override;

private:
    std::vector<TText> files_;
    int startCount_ = 0;
};
