#pragma once

// The list's entries in their order, held in blocks of a fixed count: an entry costs its own
// bytes and nothing beside it, appending never moves an entry nor leaves more than one block's
// room unused, and reordering moves the entries in place. Not locked: the list's mutex covers
// it.

#include "filelist/StoredEntry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace morwick::filelist {

class EntryStore {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    StoredEntry& operator[](std::size_t at) { return m_blocks[at >> BlockShift][at & BlockMask]; }
    const StoredEntry& operator[](std::size_t at) const {
        return m_blocks[at >> BlockShift][at & BlockMask];
    }

    void pushBack(StoredEntry entry);
    // Puts entry at place at (at most size()), the later ones one place on.
    void insert(std::size_t at, StoredEntry entry);
    // Removes the entry at place at, the later ones one place back.
    void erase(std::size_t at);
    // Keeps the entries whose removed flag is false (removed has size() flags), in order.
    void removeMasked(const std::vector<bool>& removed);
    // Puts the entry now at order[k] at place k; order is a permutation of the places.
    void permute(const std::vector<std::uint32_t>& order);
    // Grows by default entries, or drops the last ones (their memory returns).
    void resize(std::size_t count);
    void clear();

private:
    static constexpr std::size_t BlockShift = 8;
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockShift;
    static constexpr std::size_t BlockMask = BlockSize - 1;

    std::vector<std::unique_ptr<StoredEntry[]>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace morwick::filelist
