// The list's table of entries' places by identity.

#include "filelist/FileList.h"

#include <algorithm>
#include <bit>

namespace morwick::filelist {

// Linear probing over a power of two of places, at most three quarters of them taken; an
// entry's home is the top bits of its Id times the golden ratio, which spreads the Ids handed
// out one after the other. Removal moves the entries after it back, so no place is ever
// marked as deleted and a search stops at the first free one.
std::size_t FileList::IdIndex::find(EntryId id, const EntryStore& entries) const {
    if (m_count == 0)
        return None;
    const std::uint64_t h = hash(id);
    const std::uint8_t wanted = mark(h);
    const std::size_t mask = m_places.size() - 1;
    for (std::size_t at = home(h);; at = (at + 1) & mask) {
        if (m_marks[at] == 0)
            return None;
        if (m_marks[at] == wanted && entries[m_places[at]].id == id)
            return m_places[at];
    }
}

void FileList::IdIndex::place(std::uint64_t h, std::uint32_t place) {
    const std::size_t mask = m_places.size() - 1;
    std::size_t at = home(h);
    while (m_marks[at] != 0)
        at = (at + 1) & mask;
    m_places[at] = place;
    m_marks[at] = mark(h);
    ++m_count;
}

void FileList::IdIndex::insert(std::size_t place, const EntryStore& entries) {
    if ((m_count + 1) * 4 > m_places.size() * 3)
        grow(entries);
    this->place(hash(entries[place].id), static_cast<std::uint32_t>(place));
}

void FileList::IdIndex::erase(EntryId id, const EntryStore& entries) {
    if (m_count == 0)
        return;
    const std::uint64_t h = hash(id);
    const std::uint8_t wanted = mark(h);
    const std::size_t mask = m_places.size() - 1;
    std::size_t at = home(h);
    for (;; at = (at + 1) & mask) {
        if (m_marks[at] == 0)
            return;
        if (m_marks[at] == wanted && entries[m_places[at]].id == id)
            break;
    }
    // Close the gap: a later entry of the run moves into it unless its home lies after the
    // gap (cyclically), where a search for it would then not reach it.
    std::size_t gap = at;
    for (std::size_t next = (gap + 1) & mask; m_marks[next] != 0; next = (next + 1) & mask) {
        const std::size_t homeSlot = home(hash(entries[m_places[next]].id));
        if (((next - homeSlot) & mask) >= ((next - gap) & mask)) {
            m_places[gap] = m_places[next];
            m_marks[gap] = m_marks[next];
            gap = next;
        }
    }
    m_places[gap] = 0;
    m_marks[gap] = 0;
    --m_count;
}

void FileList::IdIndex::shift(std::size_t from, int by) {
    for (std::size_t at = 0; at < m_places.size(); ++at)
        if (m_marks[at] != 0 && m_places[at] >= from)
            m_places[at] = static_cast<std::uint32_t>(static_cast<std::int64_t>(m_places[at]) + by);
}

void FileList::IdIndex::rebuild(const EntryStore& entries) {
    makeRoom(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        place(hash(entries[i].id), static_cast<std::uint32_t>(i));
}

void FileList::IdIndex::clear() {
    m_places.clear();
    m_places.shrink_to_fit();
    m_marks.clear();
    m_marks.shrink_to_fit();
    m_count = 0;
    m_shift = 64;
}

void FileList::IdIndex::makeRoom(std::size_t count) {
    std::size_t size = 16;
    while (count * 4 > size * 3)
        size *= 2;
    if (size == m_places.size()) {
        std::fill(m_marks.begin(), m_marks.end(), std::uint8_t{0});
    } else {
        m_places.assign(size, 0);
        m_places.shrink_to_fit();
        m_marks.assign(size, 0);
        m_marks.shrink_to_fit();
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(size));
    }
    m_count = 0;
}

void FileList::IdIndex::grow(const EntryStore& entries) {
    const std::vector<std::uint32_t> oldPlaces = std::move(m_places);
    const std::vector<std::uint8_t> oldMarks = std::move(m_marks);
    const std::size_t size = oldPlaces.empty() ? 16 : oldPlaces.size() * 2;
    m_places.assign(size, 0);
    m_marks.assign(size, 0);
    m_shift = 64 - static_cast<unsigned>(std::countr_zero(size));
    m_count = 0;
    // The table keeps no identities: each is read again from the entry at its place.
    for (std::size_t at = 0; at < oldPlaces.size(); ++at)
        if (oldMarks[at] != 0)
            place(hash(entries[oldPlaces[at]].id), oldPlaces[at]);
}

} // namespace morwick::filelist
