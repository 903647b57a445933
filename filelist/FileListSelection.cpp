// The list's selection: the entries' Selected flags, and the index of them kept beside.

#include "filelist/FileList.h"
#include "filelist/RowRange.h"

#include <algorithm>
#include <climits>

namespace morwick::filelist {

bool FileList::setSelectedLocked(Node& node, bool selected) {
    if (node.entry.selected == selected)
        return false;
    node.entry.selected = selected;
    m_selection.changed(node.index, selected);
    return true;
}

void FileList::rebuildSelectionLocked() {
    m_selection.reset(m_nodes.size());
    for (const auto& node : m_nodes)
        if (node->entry.selected)
            m_selection.changed(node->index, true);
}

bool FileList::isSelected(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node && node->entry.selected;
}

void FileList::setSelected(int index, bool selected) {
    bool changed = false;
    {
        Lock lock(m_mutex);
        if (Node* node = nodeLocked(index))
            changed = setSelectedLocked(*node, selected);
    }
    if (changed)
        notifySelection(index, index);
}

void FileList::setSelectedRange(int first, int last, bool selected) {
    int changedFirst = -1, changedLast = -1;
    {
        Lock lock(m_mutex);
        first = std::max(first, 0);
        last = std::min(last, static_cast<int>(m_nodes.size()) - 1);
        for (int i = first; i <= last; ++i)
            if (setSelectedLocked(*m_nodes[static_cast<std::size_t>(i)], selected))
                widen(changedFirst, changedLast, i, i);
    }
    if (changedFirst >= 0)
        notifySelection(changedFirst, changedLast);
}

void FileList::selectAll() {
    setSelectedRange(0, INT_MAX, true);
}

void FileList::clearSelection() {
    setSelectedRange(0, INT_MAX, false);
}

void FileList::invertSelection() {
    int count = 0;
    {
        Lock lock(m_mutex);
        for (auto& node : m_nodes)
            setSelectedLocked(*node, !node->entry.selected);
        count = static_cast<int>(m_nodes.size());
    }
    if (count > 0)
        notifySelection(0, count - 1);
}

int FileList::selectedCount() const {
    Lock lock(m_mutex);
    return static_cast<int>(m_selection.count());
}

int FileList::currentIndex() const {
    Lock lock(m_mutex);
    return m_selection.first(m_nodes.size(),
                             [this](std::size_t i) { return m_nodes[i]->entry.selected; });
}

std::vector<int> FileList::selectedIndexes() const {
    Lock lock(m_mutex);
    std::vector<int> indexes;
    indexes.reserve(m_selection.count());
    for (const auto& node : m_nodes)
        if (node->entry.selected)
            indexes.push_back(static_cast<int>(node->index));
    return indexes;
}

} // namespace morwick::filelist
