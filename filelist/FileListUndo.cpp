// What the undo history writes back: entries' recorded values, and removed entries reinserted.

#include "filelist/FileList.h"

#include <algorithm>

bool TFileList::Restore(const FileEntry& recorded) {
    int index = -1;
    {
        TLock lock(mutex_);
        TNode* const node = byId_.Find(recorded.Id);
        if (!node)
            return false;
        FileEntry& e = node->Entry;
        e.Name = recorded.Name;
        e.OriginalName = recorded.OriginalName;
        e.Folder = recorded.Folder;
        e.Size = recorded.Size;
        e.Report = recorded.Report;
        e.TagRecord = recorded.TagRecord;
        e.StateImage = recorded.StateImage;
        ++keyVersion_;
        index = static_cast<int>(node->Index);
    }
    NotifyChanged(index, index);
    return true;
}

void TFileList::Reinsert(std::vector<std::pair<int, FileEntry>> entries) {
    {
        TLock lock(mutex_);
        std::erase_if(entries, [](const auto& placed) { return placed.first < 0; });
        if (entries.empty())
            return;
        std::vector<std::unique_ptr<TNode>> fresh;
        fresh.reserve(entries.size());
        for (auto& [index, data] : entries) {
            auto node = std::make_unique<TNode>();
            node->Entry = std::move(data);
            node->Entry.Selected = false;
            if (node->Entry.Id == NoEntry || byId_.Contains(node->Entry.Id))
                node->Entry.Id = NewIdLocked();
            byId_.Insert(node.get());
            fresh.push_back(std::move(node));
        }
        const bool ascending =
            std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a.first >= b.first;
            }) == entries.end();
        if (ascending) {
            // Inserting one after the other at strictly rising indexes: each lands at its index
            // unless that lies past the end, and from there on all are appended. One merge.
            std::vector<std::unique_ptr<TNode>> merged;
            merged.reserve(nodes_.size() + fresh.size());
            std::size_t old = 0, next = 0;
            while (next < fresh.size() &&
                   static_cast<std::size_t>(entries[next].first) < nodes_.size() + next) {
                while (merged.size() < static_cast<std::size_t>(entries[next].first))
                    merged.push_back(std::move(nodes_[old++]));
                merged.push_back(std::move(fresh[next++]));
            }
            while (old < nodes_.size())
                merged.push_back(std::move(nodes_[old++]));
            while (next < fresh.size())
                merged.push_back(std::move(fresh[next++]));
            nodes_ = std::move(merged);
        } else {
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                const std::size_t at = static_cast<std::size_t>(entries[i].first);
                if (at < nodes_.size())
                    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at),
                                  std::move(fresh[i]));
                else
                    nodes_.push_back(std::move(fresh[i]));
            }
        }
        ++keyVersion_;
        RenumberLocked(0);
    }
    NotifyReset();
    NotifyCount();
}
