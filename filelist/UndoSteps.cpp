#include "filelist/UndoSteps.h"

#include <algorithm>

void TZbUStep::Clear() {
    Snapshots.clear();
}

bool TZbUStep::Snapshot(int index) {
    std::optional<FileEntry> entry = List.Entry(index);
    if (!entry)
        return false;
    entry->Selected = false;
    Snapshots.push_back({index, std::move(*entry)});
    return true;
}

void TZbUStepListChanges::Record(int index) {
    Snapshot(index);
}

void TZbUStepListChanges::Revert() {
    TFileList::TUpdateScope scope(List);
    for (auto it = Snapshots.rbegin(); it != Snapshots.rend(); ++it)
        List.Restore(it->Data);
}

void TZbUStepListAdd::Record(int) {
    Snapshot(List.Count() - 1);
}

void TZbUStepListAdd::Revert() {
    std::vector<TEntryId> ids;
    ids.reserve(Snapshots.size());
    for (auto it = Snapshots.rbegin(); it != Snapshots.rend(); ++it)
        ids.push_back(it->Data.Id);
    List.RemoveEntries(ids);
}

void TZbUStepListRemove::Record(int index) {
    Snapshot(index);
}

void TZbUStepListRemove::Revert() {
    std::vector<const TZbListData*> order;
    order.reserve(Snapshots.size());
    for (const TZbListData& snapshot : Snapshots)
        order.push_back(&snapshot);
    std::stable_sort(order.begin(), order.end(), [](const TZbListData* a, const TZbListData* b) {
        return a->Index < b->Index;
    });
    std::vector<std::pair<int, FileEntry>> entries;
    entries.reserve(order.size());
    for (const TZbListData* snapshot : order)
        entries.emplace_back(snapshot->Index, snapshot->Data);
    TFileList::TUpdateScope scope(List);
    List.ClearSelection();
    List.Reinsert(std::move(entries));
}

std::unique_ptr<TZbUStep> MakeUndoStep(TUndoKind kind, TFileList& list) {
    switch (kind) {
    case TUndoKind::ListChanges:
        break;
    case TUndoKind::ListAdd:
        return std::make_unique<TZbUStepListAdd>(list);
    case TUndoKind::ListRemove:
        return std::make_unique<TZbUStepListRemove>(list);
    }
    return std::make_unique<TZbUStepListChanges>(list);
}
