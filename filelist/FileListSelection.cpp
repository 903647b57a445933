// The list's selection: the entries' Selected flags, and the index of them kept beside.

#include "filelist/FileList.h"
#include "filelist/RowRange.h"

#include <algorithm>
#include <climits>

namespace morwick::filelist {

bool FileList::setSelectedLocked(std::size_t index, bool selected) {
    StoredEntry& e = m_entries[index];
    if (e.selected == selected)
        return false;
    e.selected = selected;
    m_selection.changed(index, selected);
    return true;
}

void FileList::rebuildSelectionLocked() {
    m_selection.reset(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].selected)
            m_selection.changed(i, true);
}

bool FileList::isSelected(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* e = entryLocked(index);
    return e && e->selected;
}

void FileList::setSelected(int index, bool selected) {
    bool changed = false;
    {
        Lock lock(m_mutex);
        if (entryLocked(index))
            changed = setSelectedLocked(static_cast<std::size_t>(index), selected);
    }
    if (changed)
        notifySelection(index, index);
}

void FileList::setSelectedRange(int first, int last, bool selected) {
    int changedFirst = -1, changedLast = -1;
    {
        Lock lock(m_mutex);
        first = std::max(first, 0);
        last = std::min(last, static_cast<int>(m_entries.size()) - 1);
        for (int i = first; i <= last; ++i)
            if (setSelectedLocked(static_cast<std::size_t>(i), selected))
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
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            setSelectedLocked(i, !m_entries[i].selected);
        count = static_cast<int>(m_entries.size());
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
    return m_selection.first(m_entries.size(),
                             [this](std::size_t i) { return m_entries[i].selected; });
}

std::vector<int> FileList::selectedIndexes() const {
    Lock lock(m_mutex);
    std::vector<int> indexes;
    indexes.reserve(m_selection.count());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].selected)
            indexes.push_back(static_cast<int>(i));
    return indexes;
}

} // namespace morwick::filelist
