#pragma once

// Checking the changes: what applying them would do, without touching the disk. Each entry is
// read and its new name looked up once in its folder (ranges of a long list side by side on a
// few threads, CheckRead.h); the list as a whole is then judged (CheckPlan.h) and every entry's
// report and state image tell the outcome. Names and the undo history stay
// as they are; like a search that only finds, the run leaves no undo step. A run stopped
// before its end leaves the reports as they were: an entry is judged only against the whole
// list.

#include "operations/ListWorker.h"

namespace morwick::operations {

class CheckWorker : public ListWorker {
public:
    CheckWorker(filelist::FileList& list, filelist::UndoHistory& undo);

protected:
    void prepare() override;
    void execute() override;
};

} // namespace morwick::operations
