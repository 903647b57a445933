#include "filelist/ListedIndex.h"

namespace morwick::filelist {

std::size_t ListedIndex::Hash::operator()(const Key& key) const {
    const std::size_t folder = std::hash<TextView>{}(key.folder);
    const std::size_t name = std::hash<TextView>{}(key.name);
    return folder ^ (name + 0x9e3779b97f4a7c15ULL + (folder << 6) + (folder >> 2));
}

void ListedIndex::cover(std::size_t count, std::uint64_t version, const KeyAt& keyAt) {
    if (!m_valid || version != m_version || count < m_covered) {
        reset();
        m_version = version;
        m_valid = true;
    }
    if (count > m_covered)
        m_keys.reserve(count);
    for (; m_covered < count; ++m_covered)
        m_keys.insert(keyAt(m_covered));
}

bool ListedIndex::contains(TextView folder, TextView name) const {
    return m_keys.find(Key{folder, name}) != m_keys.end();
}

void ListedIndex::reset() {
    m_keys.clear();
    m_covered = 0;
    m_valid = false;
}

} // namespace morwick::filelist
