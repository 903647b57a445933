#pragma once

// How many entries are selected, in all and per block of entries, so that the first selected
// one is found on a million entries without visiting the empty blocks. The entries' Selected
// flags stay the truth; the owner tells this index of every flag that changes and rebuilds it
// when entries move. Not locked: the list's mutex covers it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morwick::filelist {

class SelectionIndex {
public:
    static constexpr std::size_t block = 1024;

    // Room for entries entries, none selected; the owner then counts the selected ones in.
    void reset(std::size_t entries);
    // Room for entries entries after appending (unselected) ones.
    void grow(std::size_t entries);
    // The entry at index became selected, or stopped being selected.
    void changed(std::size_t index, bool selected);

    std::size_t count() const { return m_count; }

    // The index of the first of entries entries that selected(i) reports, -1 when none.
    template <class F> int first(std::size_t entries, F&& selected) const {
        if (m_count == 0)
            return -1;
        for (std::size_t b = 0; b < m_perBlock.size(); ++b) {
            if (m_perBlock[b] == 0)
                continue;
            const std::size_t end = std::min(entries, (b + 1) * block);
            for (std::size_t i = b * block; i < end; ++i)
                if (selected(i))
                    return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::vector<std::uint32_t> m_perBlock;
    std::size_t m_count = 0;
};

} // namespace morwick::filelist
