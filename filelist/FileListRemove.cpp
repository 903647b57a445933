// Removing entries and putting them in another order: the user-interface thread's bulk changes.

#include "filelist/FileList.h"
#include "filelist/ListSort.h"
#include "text/NaturalOrder.h"

#include <algorithm>

namespace morwick::filelist {

void FileList::renumberLocked(std::size_t from) {
    for (std::size_t i = from; i < m_nodes.size(); ++i)
        m_nodes[i]->index = i;
    rebuildSelectionLocked();
}

void FileList::removeMaskedLocked(const std::vector<bool>& removed, bool selectFollowers) {
    std::vector<std::unique_ptr<Node>> kept;
    kept.reserve(m_nodes.size());
    bool previousRemoved = false;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (removed[i]) {
            m_byId.erase(m_nodes[i]->entry.id);
            m_nodes[i].reset();
            previousRemoved = true;
            continue;
        }
        // Removing from the last to the first, the entry that moves into a removed one's place
        // is the first one kept after it.
        if (selectFollowers && previousRemoved)
            m_nodes[i]->entry.selected = true;
        previousRemoved = false;
        kept.push_back(std::move(m_nodes[i]));
    }
    m_nodes = std::move(kept);
    ++m_keyVersion;
    m_listed.reset();
    renumberLocked(0);
}

void FileList::deleteEntry(int index) {
    bool selected = false;
    {
        Lock lock(m_mutex);
        if (!nodeLocked(index))
            return;
        const auto at = m_nodes.begin() + index;
        m_byId.erase((*at)->entry.id);
        m_nodes.erase(at);
        ++m_keyVersion;
        m_listed.reset();
        for (std::size_t i = static_cast<std::size_t>(index); i < m_nodes.size(); ++i)
            m_nodes[i]->index = i;
        rebuildSelectionLocked();
        if (Node* next = nodeLocked(index))
            selected = setSelectedLocked(*next, true);
    }
    notifyRemoved(index, 1);
    if (selected)
        notifySelection(index, index);
    updateFileCount();
}

void FileList::deleteEntries(const std::vector<int>& indexes) {
    {
        Lock lock(m_mutex);
        std::vector<bool> removed(m_nodes.size(), false);
        bool any = false;
        for (int index : indexes) {
            if (nodeLocked(index)) {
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
        std::vector<bool> removed(m_nodes.size(), false);
        bool any = false;
        for (EntryId id : ids) {
            if (const Node* node = m_byId.find(id)) {
                removed[node->index] = true;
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
        if (m_nodes.empty())
            return;
        m_nodes.clear();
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
        if (m_nodes.size() < 2)
            return;
        // The keys are taken once into arrays and sorted there, and the entries are put in
        // that order in one pass: a comparison never reaches into the entries themselves.
        std::vector<std::uint32_t> order;
        if (column == ListColumn::Size) {
            std::vector<std::uint64_t> sizes;
            sizes.reserve(m_nodes.size());
            for (const auto& node : m_nodes)
                sizes.push_back(node->entry.size);
            order = numberOrder(sizes, ascending);
        } else {
            std::vector<TextView> texts;
            texts.reserve(m_nodes.size());
            for (const auto& node : m_nodes) {
                const FileEntry& e = node->entry;
                switch (column) {
                case ListColumn::Name:
                    texts.push_back(e.name);
                    break;
                case ListColumn::OriginalName:
                    texts.push_back(e.originalName);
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
        if (m_nodes.size() < 2)
            return;
        std::vector<TextView> names;
        names.reserve(m_nodes.size());
        for (const auto& node : m_nodes)
            names.push_back(node->entry.name);
        text::NaturalSorter sorter;
        placeInOrderLocked(sorter.order(names));
    }
    notifyReset();
}

// Under the lock.
void FileList::placeInOrderLocked(const std::vector<std::uint32_t>& order) {
    // Renumbered and counted for the selection as they are placed: one visit per entry.
    std::vector<std::unique_ptr<Node>> sorted;
    sorted.reserve(m_nodes.size());
    m_selection.reset(m_nodes.size());
    for (const std::uint32_t place : order) {
        Node& node = *m_nodes[place];
        node.index = sorted.size();
        if (node.entry.selected)
            m_selection.changed(node.index, true);
        sorted.push_back(std::move(m_nodes[place]));
    }
    m_nodes = std::move(sorted);
    ++m_keyVersion;
}

} // namespace morwick::filelist
