#pragma once

// How many entries are selected, in all and per block of entries, so that the first selected
// one is found on a million entries without visiting the empty blocks. The entries' Selected
// flags stay the truth; the owner tells this index of every flag that changes and rebuilds it
// when entries move. Not locked: the list's mutex covers it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class TSelectionIndex {
public:
    static constexpr std::size_t Block = 1024;

    // Room for entries entries, none selected; the owner then counts the selected ones in.
    void Reset(std::size_t entries);
    // Room for entries entries after appending (unselected) ones.
    void Grow(std::size_t entries);
    // The entry at index became selected, or stopped being selected.
    void Changed(std::size_t index, bool selected);

    std::size_t Count() const { return count_; }

    // The index of the first of entries entries that selected(i) reports, -1 when none.
    template <class F> int First(std::size_t entries, F&& selected) const {
        if (count_ == 0)
            return -1;
        for (std::size_t block = 0; block < perBlock_.size(); ++block) {
            if (perBlock_[block] == 0)
                continue;
            const std::size_t end = std::min(entries, (block + 1) * Block);
            for (std::size_t i = block * Block; i < end; ++i)
                if (selected(i))
                    return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::vector<std::uint32_t> perBlock_;
    std::size_t count_ = 0;
};
