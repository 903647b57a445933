// The list's table of entries by identity.

#include "filelist/FileList.h"

#include <bit>

// Linear probing over a power of two of places, at most three quarters of them taken; an
// entry's home is the top bits of its Id times the golden ratio, which spreads the Ids handed
// out one after the other. Removal moves the entries after it back, so no place is ever
// marked as deleted and a search stops at the first free one.
TFileList::TNode* TFileList::TIdIndex::Find(TEntryId id) const {
    if (count_ == 0)
        return nullptr;
    const std::uint64_t hash = Hash(id);
    const std::uint8_t mark = Mark(hash);
    const std::size_t mask = nodes_.size() - 1;
    for (std::size_t at = Home(hash);; at = (at + 1) & mask) {
        if (marks_[at] == 0)
            return nullptr;
        if (marks_[at] == mark && nodes_[at]->Entry.Id == id)
            return nodes_[at];
    }
}

void TFileList::TIdIndex::Insert(TNode* node) {
    if ((count_ + 1) * 4 > nodes_.size() * 3)
        Grow();
    const std::uint64_t hash = Hash(node->Entry.Id);
    const std::size_t mask = nodes_.size() - 1;
    std::size_t at = Home(hash);
    while (marks_[at] != 0)
        at = (at + 1) & mask;
    nodes_[at] = node;
    marks_[at] = Mark(hash);
    ++count_;
}

void TFileList::TIdIndex::Erase(TEntryId id) {
    if (count_ == 0)
        return;
    const std::uint64_t hash = Hash(id);
    const std::uint8_t mark = Mark(hash);
    const std::size_t mask = nodes_.size() - 1;
    std::size_t at = Home(hash);
    for (;; at = (at + 1) & mask) {
        if (marks_[at] == 0)
            return;
        if (marks_[at] == mark && nodes_[at]->Entry.Id == id)
            break;
    }
    // Close the gap: a later entry of the run moves into it unless its home lies after the
    // gap (cyclically), where a search for it would then not reach it.
    std::size_t gap = at;
    for (std::size_t next = (gap + 1) & mask; marks_[next] != 0; next = (next + 1) & mask) {
        const std::size_t home = Home(Hash(nodes_[next]->Entry.Id));
        if (((next - home) & mask) >= ((next - gap) & mask)) {
            nodes_[gap] = nodes_[next];
            marks_[gap] = marks_[next];
            gap = next;
        }
    }
    nodes_[gap] = nullptr;
    marks_[gap] = 0;
    --count_;
}

void TFileList::TIdIndex::Clear() {
    nodes_.clear();
    nodes_.shrink_to_fit();
    marks_.clear();
    marks_.shrink_to_fit();
    count_ = 0;
    shift_ = 64;
}

void TFileList::TIdIndex::Grow() {
    std::vector<TNode*> old = std::move(nodes_);
    const std::size_t size = old.empty() ? 16 : old.size() * 2;
    nodes_.assign(size, nullptr);
    marks_.assign(size, 0);
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
    count_ = 0;
    for (TNode* node : old)
        if (node)
            Insert(node);
}
