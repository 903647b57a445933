// The list's selection: the entries' Selected flags, and the index of them kept beside.

#include "filelist/FileList.h"
#include "filelist/RowRange.h"

#include <algorithm>
#include <climits>

bool TFileList::SetSelectedLocked(TNode& node, bool selected) {
    if (node.Entry.Selected == selected)
        return false;
    node.Entry.Selected = selected;
    selection_.Changed(node.Index, selected);
    return true;
}

void TFileList::RebuildSelectionLocked() {
    selection_.Reset(nodes_.size());
    for (const auto& node : nodes_)
        if (node->Entry.Selected)
            selection_.Changed(node->Index, true);
}

bool TFileList::IsSelected(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node && node->Entry.Selected;
}

void TFileList::SetSelected(int index, bool selected) {
    bool changed = false;
    {
        TLock lock(mutex_);
        if (TNode* node = NodeLocked(index))
            changed = SetSelectedLocked(*node, selected);
    }
    if (changed)
        NotifySelection(index, index);
}

void TFileList::SetSelectedRange(int first, int last, bool selected) {
    int changedFirst = -1, changedLast = -1;
    {
        TLock lock(mutex_);
        first = std::max(first, 0);
        last = std::min(last, static_cast<int>(nodes_.size()) - 1);
        for (int i = first; i <= last; ++i)
            if (SetSelectedLocked(*nodes_[static_cast<std::size_t>(i)], selected))
                Widen(changedFirst, changedLast, i, i);
    }
    if (changedFirst >= 0)
        NotifySelection(changedFirst, changedLast);
}

void TFileList::SelectAll() {
    SetSelectedRange(0, INT_MAX, true);
}

void TFileList::ClearSelection() {
    SetSelectedRange(0, INT_MAX, false);
}

void TFileList::InvertSelection() {
    int count = 0;
    {
        TLock lock(mutex_);
        for (auto& node : nodes_)
            SetSelectedLocked(*node, !node->Entry.Selected);
        count = static_cast<int>(nodes_.size());
    }
    if (count > 0)
        NotifySelection(0, count - 1);
}

int TFileList::SelectedCount() const {
    TLock lock(mutex_);
    return static_cast<int>(selection_.Count());
}

int TFileList::CurrentIndex() const {
    TLock lock(mutex_);
    return selection_.First(nodes_.size(),
                            [this](std::size_t i) { return nodes_[i]->Entry.Selected; });
}

std::vector<int> TFileList::SelectedIndexes() const {
    TLock lock(mutex_);
    std::vector<int> indexes;
    indexes.reserve(selection_.Count());
    for (const auto& node : nodes_)
        if (node->Entry.Selected)
            indexes.push_back(static_cast<int>(node->Index));
    return indexes;
}
