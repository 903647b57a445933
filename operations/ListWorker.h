#pragma once

// A worker over the file list: the entry loop shared by search and replace, insert, delete and
// change case, and applying the renames.

#include "operations/WorkerThread.h"

#include <functional>

class TFileList;
class TZbUndo;

class TZbListWorker : public TZbThread {
public:
    TZbListWorker(TFileList& list, TZbUndo& undo) : list_(list), undo_(undo) {}

protected:
    TFileList& List() { return list_; }
    TZbUndo& Undo() { return undo_; }

    // Visits the entries from the first (the first selected one with selectionOnly; none when
    // nothing is selected) to the last of the count taken now. Before each: the stop test, a
    // step of the bar, and the undo record when record is set, also for an entry then passed
    // over. With selectionOnly an entry not selected when it is reached is passed over.
    void RunEntryLoop(bool selectionOnly, bool record, const std::function<void(int index)>& work);

private:
    TFileList& list_;
    TZbUndo& undo_;
};
