#include "filelist/EntryStore.h"

#include <utility>

namespace morwick::filelist {

void EntryStore::pushBack(StoredEntry entry) {
    resize(m_size + 1);
    (*this)[m_size - 1] = std::move(entry);
}

void EntryStore::insert(std::size_t at, StoredEntry entry) {
    resize(m_size + 1);
    for (std::size_t i = m_size - 1; i > at; --i)
        (*this)[i] = std::move((*this)[i - 1]);
    (*this)[at] = std::move(entry);
}

void EntryStore::erase(std::size_t at) {
    for (std::size_t i = at; i + 1 < m_size; ++i)
        (*this)[i] = std::move((*this)[i + 1]);
    resize(m_size - 1);
}

void EntryStore::removeMasked(const std::vector<bool>& removed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_size; ++i) {
        if (removed[i])
            continue;
        if (kept != i)
            (*this)[kept] = std::move((*this)[i]);
        ++kept;
    }
    resize(kept);
}

// Cycle by cycle, with one entry held aside: every entry moves once, and no second store is
// needed.
void EntryStore::permute(const std::vector<std::uint32_t>& order) {
    std::vector<bool> placed(m_size, false);
    for (std::size_t start = 0; start < m_size; ++start) {
        if (placed[start])
            continue;
        if (order[start] == start) {
            placed[start] = true;
            continue;
        }
        StoredEntry held = std::move((*this)[start]);
        std::size_t to = start;
        for (;;) {
            placed[to] = true;
            const std::size_t from = order[to];
            if (from == start) {
                (*this)[to] = std::move(held);
                break;
            }
            (*this)[to] = std::move((*this)[from]);
            to = from;
        }
    }
}

void EntryStore::resize(std::size_t count) {
    // The dropped entries give their texts and records back at once.
    for (std::size_t i = count; i < m_size; ++i)
        (*this)[i] = StoredEntry();
    m_size = count;
    const std::size_t blocks = (count + BlockMask) >> BlockShift;
    while (m_blocks.size() < blocks)
        m_blocks.push_back(std::make_unique<StoredEntry[]>(BlockSize));
    m_blocks.resize(blocks);
}

void EntryStore::clear() {
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_size = 0;
}

} // namespace morwick::filelist
