#include "filelist/NameCommit.h"

namespace morwick::filelist {

int commitNameEditor(FileList& list, UndoHistory& undo, WorkMode mode, TextView text) {
    const int index = list.currentIndex();
    if (index < 0)
        return -1;
    undo.beginStep(list, UndoKind::ListChanges);
    undo.recordEntry(index);
    FileList::UpdateScope scope(list);
    list.setWorkPart(index, mode, text);
    list.setReport(index, reports::ChangedName, StateImage::Done);
    return index;
}

} // namespace morwick::filelist
