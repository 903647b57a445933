#include "filelist/SelectionIndex.h"

namespace morwick::filelist {

void SelectionIndex::reset(std::size_t entries) {
    m_perBlock.assign((entries + block - 1) / block, 0);
    m_count = 0;
}

void SelectionIndex::grow(std::size_t entries) {
    while (m_perBlock.size() * block < entries)
        m_perBlock.push_back(0);
}

void SelectionIndex::changed(std::size_t index, bool selected) {
    std::uint32_t& blockCount = m_perBlock[index / block];
    if (selected) {
        ++blockCount;
        ++m_count;
    } else {
        --blockCount;
        --m_count;
    }
}

} // namespace morwick::filelist
