#include "operations/FileCommands.h"

#include "operations/EntryFiles.h"

namespace morwick::operations {

int deleteFiles(filelist::FileList& list, filelist::UndoHistory& undo,
                const filelist::AskDelete& ask) {
    const int current = list.currentIndex();
    if (current < 0)
        return 0;
    bool answeredYes = false;
    int deleted = 0;
    // No update scope: the question box lets the window repaint between deletions.
    for (int i = list.count() - 1; i >= current; --i) {
        if (!list.isSelected(i))
            continue;
        const filelist::Answer answer = ask(filelist::deleteQuestion(list.name(i)));
        if (answer == filelist::Answer::Cancel)
            break;
        if (answer == filelist::Answer::No)
            continue;
        answeredYes = true;
        if (deleteEntryFile(list, i))
            ++deleted;
    }
    if (answeredYes)
        undo.clear();
    return deleted;
}

void reloadTags(filelist::FileList& list, filelist::UndoHistory& undo) {
    undo.beginStep(list, filelist::UndoKind::ListChanges);
    filelist::FileList::UpdateScope scope(list);
    for (int i : list.selectedIndexes()) {
        undo.recordEntry(i);
        if (readEntryTag(list, i))
            list.setReport(i, filelist::reports::ReloadedTag, filelist::StateImage::Done);
        else
            list.setReport(i, filelist::reports::NoTagFound, filelist::StateImage::Failed);
    }
}

} // namespace morwick::operations
