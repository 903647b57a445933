#pragma once

// A worker over the file list: the entry loop shared by search and replace, insert, delete and
// change case, and applying the renames.

#include "operations/Worker.h"

#include <functional>

namespace morwick::filelist {
class FileList;
class UndoHistory;
} // namespace morwick::filelist

namespace morwick::operations {

class ListWorker : public Worker {
public:
    ListWorker(filelist::FileList& list, filelist::UndoHistory& undo)
        : m_list(list), m_undo(undo) {}

protected:
    filelist::FileList& list() { return m_list; }
    filelist::UndoHistory& undo() { return m_undo; }

    // Visits the entries from the first (the first selected one with selectionOnly; none when
    // nothing is selected) to the last of the count taken now. Before each: the stop test, a
    // step of the bar, and the undo record when record is set, also for an entry then passed
    // over. With selectionOnly an entry not selected when it is reached is passed over.
    void runEntryLoop(bool selectionOnly, bool record, const std::function<void(int index)>& work);

private:
    filelist::FileList& m_list;
    filelist::UndoHistory& m_undo;
};

} // namespace morwick::operations
