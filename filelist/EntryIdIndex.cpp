// The list's table of entries by identity.

#include "filelist/FileList.h"

#include <bit>

namespace morwick::filelist {

// Linear probing over a power of two of places, at most three quarters of them taken; an
// entry's home is the top bits of its Id times the golden ratio, which spreads the Ids handed
// out one after the other. Removal moves the entries after it back, so no place is ever
// marked as deleted and a search stops at the first free one.
FileList::Node* FileList::IdIndex::find(EntryId id) const {
    if (m_count == 0)
        return nullptr;
    const std::uint64_t h = hash(id);
    const std::uint8_t wanted = mark(h);
    const std::size_t mask = m_nodes.size() - 1;
    for (std::size_t at = home(h);; at = (at + 1) & mask) {
        if (m_marks[at] == 0)
            return nullptr;
        if (m_marks[at] == wanted && m_nodes[at]->entry.id == id)
            return m_nodes[at];
    }
}

void FileList::IdIndex::insert(Node* node) {
    if ((m_count + 1) * 4 > m_nodes.size() * 3)
        grow();
    const std::uint64_t h = hash(node->entry.id);
    const std::size_t mask = m_nodes.size() - 1;
    std::size_t at = home(h);
    while (m_marks[at] != 0)
        at = (at + 1) & mask;
    m_nodes[at] = node;
    m_marks[at] = mark(h);
    ++m_count;
}

void FileList::IdIndex::erase(EntryId id) {
    if (m_count == 0)
        return;
    const std::uint64_t h = hash(id);
    const std::uint8_t wanted = mark(h);
    const std::size_t mask = m_nodes.size() - 1;
    std::size_t at = home(h);
    for (;; at = (at + 1) & mask) {
        if (m_marks[at] == 0)
            return;
        if (m_marks[at] == wanted && m_nodes[at]->entry.id == id)
            break;
    }
    // Close the gap: a later entry of the run moves into it unless its home lies after the
    // gap (cyclically), where a search for it would then not reach it.
    std::size_t gap = at;
    for (std::size_t next = (gap + 1) & mask; m_marks[next] != 0; next = (next + 1) & mask) {
        const std::size_t homeSlot = home(hash(m_nodes[next]->entry.id));
        if (((next - homeSlot) & mask) >= ((next - gap) & mask)) {
            m_nodes[gap] = m_nodes[next];
            m_marks[gap] = m_marks[next];
            gap = next;
        }
    }
    m_nodes[gap] = nullptr;
    m_marks[gap] = 0;
    --m_count;
}

void FileList::IdIndex::clear() {
    m_nodes.clear();
    m_nodes.shrink_to_fit();
    m_marks.clear();
    m_marks.shrink_to_fit();
    m_count = 0;
    m_shift = 64;
}

void FileList::IdIndex::grow() {
    std::vector<Node*> old = std::move(m_nodes);
    const std::size_t size = old.empty() ? 16 : old.size() * 2;
    m_nodes.assign(size, nullptr);
    m_marks.assign(size, 0);
    m_shift = 64 - static_cast<unsigned>(std::countr_zero(size));
    m_count = 0;
    for (Node* node : old)
        if (node)
            insert(node);
}

} // namespace morwick::filelist
