#pragma once

// Adding chosen files: appends one entry per path, in the given order, unless the file is
// already listed. A path whose file cannot be found ends the run there. The undo history is
// emptied when the run ends.

#include "operations/ListWorker.h"
#include "text/Text.h"

#include <vector>

namespace morwick::operations {

class AddFilesWorker : public ListWorker {
public:
    // Full paths; the worker keeps its own copy.
    AddFilesWorker(filelist::FileList& list, filelist::UndoHistory& undo, std::vector<Text> files);

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    std::vector<Text> m_files;
    int m_startCount = 0;
};

} // namespace morwick::operations
