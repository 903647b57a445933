// Removing entries and putting them in another order: the user-interface thread's bulk changes.

#include "filelist/FileList.h"
#include "filelist/ListSort.h"

#include <algorithm>

void TFileList::RenumberLocked(std::size_t from) {
    for (std::size_t i = from; i < nodes_.size(); ++i)
        nodes_[i]->Index = i;
    RebuildSelectionLocked();
}

void TFileList::RemoveMaskedLocked(const std::vector<bool>& removed, bool selectFollowers) {
    std::vector<std::unique_ptr<TNode>> kept;
    kept.reserve(nodes_.size());
    bool previousRemoved = false;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (removed[i]) {
            byId_.Erase(nodes_[i]->Entry.Id);
            nodes_[i].reset();
            previousRemoved = true;
            continue;
        }
        // Removing from the last to the first, the entry that moves into a removed one's place
        // is the first one kept after it.
        if (selectFollowers && previousRemoved)
            nodes_[i]->Entry.Selected = true;
        previousRemoved = false;
        kept.push_back(std::move(nodes_[i]));
    }
    nodes_ = std::move(kept);
    ++keyVersion_;
    listed_.Reset();
    RenumberLocked(0);
}

void TFileList::DeleteEntry(int index) {
    bool selected = false;
    {
        TLock lock(mutex_);
        if (!NodeLocked(index))
            return;
        const auto at = nodes_.begin() + index;
        byId_.Erase((*at)->Entry.Id);
        nodes_.erase(at);
        ++keyVersion_;
        listed_.Reset();
        for (std::size_t i = static_cast<std::size_t>(index); i < nodes_.size(); ++i)
            nodes_[i]->Index = i;
        RebuildSelectionLocked();
        if (TNode* next = NodeLocked(index))
            selected = SetSelectedLocked(*next, true);
    }
    NotifyRemoved(index, 1);
    if (selected)
        NotifySelection(index, index);
    UpdateFileCount();
}

void TFileList::DeleteEntries(std::vector<int> indexes) {
    {
        TLock lock(mutex_);
        std::vector<bool> removed(nodes_.size(), false);
        bool any = false;
        for (int index : indexes) {
            if (NodeLocked(index)) {
                removed[static_cast<std::size_t>(index)] = true;
                any = true;
            }
        }
        if (!any)
            return;
        RemoveMaskedLocked(removed, true);
    }
    NotifyReset();
    NotifyCount();
}

void TFileList::RemoveEntries(const std::vector<TEntryId>& ids) {
    {
        TLock lock(mutex_);
        std::vector<bool> removed(nodes_.size(), false);
        bool any = false;
        for (TEntryId id : ids) {
            if (const TNode* node = byId_.Find(id)) {
                removed[node->Index] = true;
                any = true;
            }
        }
        if (!any)
            return;
        RemoveMaskedLocked(removed, false);
    }
    NotifyReset();
    NotifyCount();
}

void TFileList::Clear() {
    {
        TLock lock(mutex_);
        if (nodes_.empty())
            return;
        nodes_.clear();
        byId_.Clear();
        ++keyVersion_;
        listed_.Reset();
        lastFolder_.reset();
        RebuildSelectionLocked();
    }
    NotifyReset();
    NotifyCount();
}

void TFileList::Sort(TListColumn column, bool ascending) {
    {
        TLock lock(mutex_);
        if (nodes_.size() < 2)
            return;
        // The keys are taken once into arrays and sorted there, and the entries are put in
        // that order in one pass: a comparison never reaches into the entries themselves.
        std::vector<std::uint32_t> order;
        if (column == TListColumn::Size) {
            std::vector<std::uint64_t> sizes;
            sizes.reserve(nodes_.size());
            for (const auto& node : nodes_)
                sizes.push_back(node->Entry.Size);
            order = NumberOrder(sizes, ascending);
        } else {
            std::vector<TTextView> texts;
            texts.reserve(nodes_.size());
            for (const auto& node : nodes_) {
                const FileEntry& e = node->Entry;
                switch (column) {
                case TListColumn::Name:
                    texts.push_back(e.Name);
                    break;
                case TListColumn::OriginalName:
                    texts.push_back(e.OriginalName);
                    break;
                case TListColumn::Folder:
                    texts.push_back(e.FolderText());
                    break;
                case TListColumn::Report:
                case TListColumn::Size:
                    texts.push_back(e.Report);
                    break;
                }
            }
            order = FoldedTextOrder(texts, ascending);
        }
        // Renumbered and counted for the selection as they are placed: one visit per entry.
        std::vector<std::unique_ptr<TNode>> sorted;
        sorted.reserve(nodes_.size());
        selection_.Reset(nodes_.size());
        for (const std::uint32_t place : order) {
            TNode& node = *nodes_[place];
            node.Index = sorted.size();
            if (node.Entry.Selected)
                selection_.Changed(node.Index, true);
            sorted.push_back(std::move(nodes_[place]));
        }
        nodes_ = std::move(sorted);
        ++keyVersion_;
    }
    NotifyReset();
}
