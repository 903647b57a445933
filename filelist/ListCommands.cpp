#include "filelist/ListCommands.h"

#include "platform/FileSystem.h"

namespace {

// Records the entries at indexes (from the last to the first, as the list stood before the
// command) and removes them in one pass: the same result as removing them one by one.
void RecordAndDelete(TFileList& list, TZbUndo& undo, const std::vector<int>& descending) {
    if (descending.empty())
        return;
    for (int index : descending)
        undo.RecordEntry(index);
    list.DeleteEntries(descending);
}

} // namespace

void DeleteListItems(TFileList& list, TZbUndo& undo) {
    undo.BeginStep(list, TUndoKind::ListRemove);
    const std::vector<int> selected = list.SelectedIndexes();
    RecordAndDelete(list, undo, std::vector<int>(selected.rbegin(), selected.rend()));
}

TText DeleteQuestion(TTextView name) {
    return U"Do you wish to delete file \"" + TText(name) + U"\" ?";
}

void SelectAllEntries(TFileList& list) {
    list.SelectAll();
}

void InvertSelection(TFileList& list) {
    list.InvertSelection();
}

void CropSelection(TFileList& list, TZbUndo& undo) {
    undo.BeginStep(list, TUndoKind::ListRemove);
    std::vector<int> unselected;
    for (int i = list.Count() - 1; i >= 0; --i)
        if (!list.IsSelected(i))
            unselected.push_back(i);
    RecordAndDelete(list, undo, unselected);
}

void RemoveInvalidItems(TFileList& list, TZbUndo& undo) {
    undo.BeginStep(list, TUndoKind::ListRemove);
    if (list.SelectedCount() == 0)
        return;
    std::vector<int> gone;
    for (int i = list.Count() - 1; i >= 0; --i)
        if (!platform::FileExists(ToUtf8(list.EntryOriginalPath(i))))
            gone.push_back(i);
    RecordAndDelete(list, undo, gone);
}

void RevertChanges(TFileList& list, TZbUndo& undo) {
    undo.BeginStep(list, TUndoKind::ListChanges);
    TFileList::TUpdateScope scope(list);
    for (int i : list.SelectedIndexes()) {
        undo.RecordEntry(i);
        const TText original = list.OriginalName(i);
        if (list.Name(i) != original) {
            list.SetName(i, original);
            list.SetReport(i, reports::Reverted, TStateImage::Done);
        } else {
            list.SetReport(i, reports::NameNotChanged, TStateImage::Unchanged);
        }
    }
}

void ClearReports(TFileList& list, TZbUndo& undo) {
    undo.BeginStep(list, TUndoKind::ListChanges);
    TFileList::TUpdateScope scope(list);
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        undo.RecordEntry(i);
        list.SetReport(i, U"", TStateImage::None);
    }
}

void ClearFileList(TFileList& list, TZbUndo& undo) {
    const int count = list.Count();
    if (count == 0) {
        list.UpdateFileCount();
        return;
    }
    undo.BeginStep(list, TUndoKind::ListRemove);
    for (int i = 0; i < count; ++i)
        undo.RecordEntry(i);
    list.Clear(); // tells the observer the count
}

std::optional<TText> CopyEntryText(const TFileList& list, TCopyWhat what) {
    const std::optional<FileEntry> entry = list.Entry(list.CurrentIndex());
    if (!entry)
        return std::nullopt;
    switch (what) {
    case TCopyWhat::Name:
        return entry->Name;
    case TCopyWhat::OriginalName:
        return entry->OriginalName;
    case TCopyWhat::Path:
        break;
    }
    return entry->FolderText();
}
