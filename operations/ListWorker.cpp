#include "operations/ListWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"

void TZbListWorker::RunEntryLoop(bool selectionOnly, bool record,
                                 const std::function<void(int index)>& work) {
    const int count = list_.Count();
    const int first = selectionOnly ? list_.CurrentIndex() : 0;
    if (first < 0)
        return;
    for (int index = first; index < count; ++index) {
        if (!NextEntry())
            return;
        StepProgress();
        if (record)
            undo_.RecordEntry(index);
        // Tested as each entry is reached: a change of selection during the run counts.
        if (selectionOnly && !list_.IsSelected(index))
            continue;
        work(index);
    }
}
