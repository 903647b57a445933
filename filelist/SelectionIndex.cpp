#include "filelist/SelectionIndex.h"

void TSelectionIndex::Reset(std::size_t entries) {
    perBlock_.assign((entries + Block - 1) / Block, 0);
    count_ = 0;
}

void TSelectionIndex::Grow(std::size_t entries) {
    while (perBlock_.size() * Block < entries)
        perBlock_.push_back(0);
}

void TSelectionIndex::Changed(std::size_t index, bool selected) {
    std::uint32_t& block = perBlock_[index / Block];
    if (selected) {
        ++block;
        ++count_;
    } else {
        --block;
        --count_;
    }
}
