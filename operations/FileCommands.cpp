#include "operations/FileCommands.h"

#include "operations/EntryFiles.h"

int PhysiclyDeleteFiles(TFileList& list, TZbUndo& undo, const TAskDelete& ask) {
    const int current = list.CurrentIndex();
    if (current < 0)
        return 0;
    bool answeredYes = false;
    int deleted = 0;
    // No update scope: the question box lets the window repaint between deletions.
    for (int i = list.Count() - 1; i >= current; --i) {
        if (!list.IsSelected(i))
            continue;
        const TAnswer answer = ask(DeleteQuestion(list.Name(i)));
        if (answer == TAnswer::Cancel)
            break;
        if (answer == TAnswer::No)
            continue;
        answeredYes = true;
        if (DeleteEntryFile(list, i))
            ++deleted;
    }
    if (answeredYes)
        undo.Clear();
    return deleted;
}

void ReloadTags(TFileList& list, TZbUndo& undo) {
    undo.BeginStep(list, TUndoKind::ListChanges);
    TFileList::TUpdateScope scope(list);
    for (int i : list.SelectedIndexes()) {
        undo.RecordEntry(i);
        if (ReadEntryTag(list, i))
            list.SetReport(i, reports::ReloadedTag, TStateImage::Done);
        else
            list.SetReport(i, reports::NoTagFound, TStateImage::Failed);
    }
}
