// Removing entries and putting them in another order: the user-interface thread's bulk changes.

#include "filelist/FileList.h"
#include "filelist/ListSort.h"
#include "text/NaturalOrder.h"

#include <algorithm>

namespace morwick::filelist {

void FileList::reindexLocked() {
    m_byId.rebuild(m_entries);
    rebuildSelectionLocked();
}

void FileList::removeMaskedLocked(const std::vector<bool>& removed, bool selectFollowers) {
    bool previousRemoved = false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (removed[i]) {
            previousRemoved = true;
            continue;
        }
        // Removing from the last to the first, the entry that moves into a removed one's place
        // is the first one kept after it.
        if (selectFollowers && previousRemoved)
            m_entries[i].selected = true;
        previousRemoved = false;
    }
    m_entries.removeMasked(removed);
    ++m_keyVersion;
    m_listed.reset();
    reindexLocked();
}

void FileList::deleteEntry(int index) {
    bool selected = false;
    {
        Lock lock(m_mutex);
        if (!entryLocked(index))
            return;
        const auto place = static_cast<std::size_t>(index);
        m_byId.erase(m_entries[place].id, m_entries);
        m_entries.erase(place);
        m_byId.shift(place + 1, -1);
        ++m_keyVersion;
        m_listed.reset();
        rebuildSelectionLocked();
        if (entryLocked(index))
            selected = setSelectedLocked(place, true);
    }
    notifyRemoved(index, 1);
    if (selected)
        notifySelection(index, index);
    updateFileCount();
}

void FileList::deleteEntries(const std::vector<int>& indexes) {
    {
        Lock lock(m_mutex);
        std::vector<bool> removed(m_entries.size(), false);
        bool any = false;
        for (int index : indexes) {
            if (entryLocked(index)) {
                removed[static_cast<std::size_t>(index)] = true;
                any = true;
            }
        }
        if (!any)
            return;
        removeMaskedLocked(removed, true);
    }
    notifyReset();
    notifyCount();
}

void FileList::removeEntries(const std::vector<EntryId>& ids) {
    {
        Lock lock(m_mutex);
        std::vector<bool> removed(m_entries.size(), false);
        bool any = false;
        for (EntryId id : ids) {
            if (const std::size_t place = m_byId.find(id, m_entries); place != IdIndex::None) {
                removed[place] = true;
                any = true;
            }
        }
        if (!any)
            return;
        removeMaskedLocked(removed, false);
    }
    notifyReset();
    notifyCount();
}

void FileList::clear() {
    {
        Lock lock(m_mutex);
        if (m_entries.empty())
            return;
        m_entries.clear();
        m_byId.clear();
        ++m_keyVersion;
        m_listed.reset();
        m_lastFolder.reset();
        rebuildSelectionLocked();
    }
    notifyReset();
    notifyCount();
}

void FileList::sort(ListColumn column, bool ascending) {
    {
        Lock lock(m_mutex);
        if (m_entries.size() < 2)
            return;
        // The keys are taken once into arrays and sorted there, and the entries are put in
        // that order in one pass: a comparison never reaches into the entries themselves.
        std::vector<std::uint32_t> order;
        if (column == ListColumn::Size) {
            std::vector<std::uint64_t> sizes;
            sizes.reserve(m_entries.size());
            for (std::size_t i = 0; i < m_entries.size(); ++i)
                sizes.push_back(m_entries[i].size);
            order = numberOrder(sizes, ascending);
        } else {
            std::vector<TextView> texts;
            texts.reserve(m_entries.size());
            for (std::size_t i = 0; i < m_entries.size(); ++i) {
                const StoredEntry& e = m_entries[i];
                switch (column) {
                case ListColumn::Name:
                    texts.push_back(e.name());
                    break;
                case ListColumn::OriginalName:
                    texts.push_back(e.originalName());
                    break;
                case ListColumn::Folder:
                    texts.push_back(e.folderText());
                    break;
                case ListColumn::Report:
                case ListColumn::Size:
                    texts.push_back(e.report);
                    break;
                }
            }
            order = foldedTextOrder(texts, ascending);
        }
        placeInOrderLocked(order);
    }
    notifyReset();
}

void FileList::sortNatural() {
    {
        Lock lock(m_mutex);
        if (m_entries.size() < 2)
            return;
        std::vector<TextView> names;
        names.reserve(m_entries.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            names.push_back(m_entries[i].name());
        text::NaturalSorter sorter;
        placeInOrderLocked(sorter.order(names));
    }
    notifyReset();
}

// Under the lock.
void FileList::placeInOrderLocked(const std::vector<std::uint32_t>& order) {
    m_entries.permute(order);
    ++m_keyVersion;
    reindexLocked();
}

} // namespace morwick::filelist
