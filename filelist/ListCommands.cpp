#include "filelist/ListCommands.h"

#include "platform/FileSystem.h"

namespace morwick::filelist {

namespace {

// Records the entries at indexes (from the last to the first, as the list stood before the
// command) and removes them in one pass: the same result as removing them one by one.
void recordAndDelete(FileList& list, UndoHistory& undo, const std::vector<int>& descending) {
    if (descending.empty())
        return;
    for (int index : descending)
        undo.recordEntry(index);
    list.deleteEntries(descending);
}

} // namespace

void deleteListItems(FileList& list, UndoHistory& undo) {
    undo.beginStep(list, UndoKind::ListRemove);
    const std::vector<int> selected = list.selectedIndexes();
    recordAndDelete(list, undo, std::vector<int>(selected.rbegin(), selected.rend()));
}

Text deleteQuestion(TextView name) {
    return U"Do you wish to delete file \"" + Text(name) + U"\" ?";
}

void selectAllEntries(FileList& list) {
    list.selectAll();
}

void invertSelection(FileList& list) {
    list.invertSelection();
}

void cropSelection(FileList& list, UndoHistory& undo) {
    undo.beginStep(list, UndoKind::ListRemove);
    std::vector<int> unselected;
    for (int i = list.count() - 1; i >= 0; --i)
        if (!list.isSelected(i))
            unselected.push_back(i);
    recordAndDelete(list, undo, unselected);
}

void removeInvalidItems(FileList& list, UndoHistory& undo) {
    undo.beginStep(list, UndoKind::ListRemove);
    if (list.selectedCount() == 0)
        return;
    std::vector<int> gone;
    for (int i = list.count() - 1; i >= 0; --i)
        if (!platform::fileNameExists(text::toUtf8(list.entryOriginalPath(i))))
            gone.push_back(i);
    recordAndDelete(list, undo, gone);
}

void revertChanges(FileList& list, UndoHistory& undo) {
    undo.beginStep(list, UndoKind::ListChanges);
    FileList::UpdateScope scope(list);
    for (int i : list.selectedIndexes()) {
        undo.recordEntry(i);
        const Text original = list.originalName(i);
        if (list.name(i) != original) {
            list.setName(i, original);
            list.setReport(i, reports::Reverted, StateImage::Done);
        } else {
            list.setReport(i, reports::NameNotChanged, StateImage::Unchanged);
        }
    }
}

void clearReports(FileList& list, UndoHistory& undo) {
    undo.beginStep(list, UndoKind::ListChanges);
    FileList::UpdateScope scope(list);
    const int count = list.count();
    for (int i = 0; i < count; ++i) {
        undo.recordEntry(i);
        list.setReport(i, U"", StateImage::None);
    }
}

void clearFileList(FileList& list, UndoHistory& undo) {
    const int count = list.count();
    if (count == 0) {
        list.updateFileCount();
        return;
    }
    undo.beginStep(list, UndoKind::ListRemove);
    for (int i = 0; i < count; ++i)
        undo.recordEntry(i);
    list.clear(); // tells the observer the count
}

std::optional<Text> copyEntryText(const FileList& list, CopyWhat what) {
    const std::optional<FileEntry> entry = list.entry(list.currentIndex());
    if (!entry)
        return std::nullopt;
    switch (what) {
    case CopyWhat::Name:
        return entry->name;
    case CopyWhat::OriginalName:
        return entry->originalName;
    case CopyWhat::Path:
        break;
    }
    return entry->folderText();
}

} // namespace morwick::filelist
