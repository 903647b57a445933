#pragma once

// What an observer holds of one thread's changes while that thread's TFileList::TUpdateScope is
// open, handed on when the outermost scope closes as one call per kind: ListReset when rows
// were appended, removed or reset (the rows are read again anyway), else one RowsChanged and
// one SelectionChanged over the rows touched; then the count when it changed or rows moved.
// Not locked: it belongs to the thread whose scope it holds.

#include "filelist/FileListObserver.h"

class TNotifyBatch {
public:
    void Begin() { ++depth_; }
    // True when the outermost scope closed: the held changes are to be sent now.
    bool End();
    bool Open() const { return depth_ > 0; }

    void RowsAppended() { reset_ = true; }
    void RowsRemoved() { reset_ = true; }
    void ListReset() { reset_ = true; }
    void RowsChanged(int first, int last);
    void SelectionChanged(int first, int last);
    void FileCountChanged() { countChanged_ = true; }

    // Hands what it holds to observer and forgets it; count is the list's entry count now.
    void Send(IFileListObserver& observer, int count);

private:
    int depth_ = 0;
    bool reset_ = false;
    bool countChanged_ = false;
    int changedFirst_ = -1, changedLast_ = -1;
    int selectionFirst_ = -1, selectionLast_ = -1;
};
