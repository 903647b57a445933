#include "filelist/NameCommit.h"

int CommitNameEditor(TFileList& list, TZbUndo& undo, TWorkMode mode, TTextView text) {
    const int index = list.CurrentIndex();
    if (index < 0)
        return -1;
    undo.BeginStep(list, TUndoKind::ListChanges);
    undo.RecordEntry(index);
    TFileList::TUpdateScope scope(list);
    list.SetWorkPart(index, mode, text);
    list.SetReport(index, reports::ChangedName, TStateImage::Done);
    return index;
}
