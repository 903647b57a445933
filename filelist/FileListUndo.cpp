// What the undo history writes back: entries' recorded values, and removed entries reinserted.

#include "filelist/FileList.h"

#include <algorithm>

namespace morwick::filelist {

bool FileList::restore(const FileEntry& recorded) {
    int index = -1;
    {
        Lock lock(m_mutex);
        Node* const node = m_byId.find(recorded.id);
        if (!node)
            return false;
        FileEntry& e = node->entry;
        e.name = recorded.name;
        e.originalName = recorded.originalName;
        e.folder = recorded.folder;
        e.size = recorded.size;
        e.report = recorded.report;
        e.tagRecord = recorded.tagRecord;
        e.stateImage = recorded.stateImage;
        e.error = recorded.error;
        ++m_keyVersion;
        index = static_cast<int>(node->index);
    }
    notifyChanged(index, index);
    return true;
}

void FileList::reinsert(std::vector<std::pair<int, FileEntry>> entries) {
    {
        Lock lock(m_mutex);
        std::erase_if(entries, [](const auto& placed) { return placed.first < 0; });
        if (entries.empty())
            return;
        std::vector<std::unique_ptr<Node>> fresh;
        fresh.reserve(entries.size());
        for (auto& [index, data] : entries) {
            auto node = std::make_unique<Node>();
            node->entry = std::move(data);
            node->entry.selected = false;
            if (node->entry.id == NoEntry || m_byId.contains(node->entry.id))
                node->entry.id = newIdLocked();
            m_byId.insert(node.get());
            fresh.push_back(std::move(node));
        }
        const bool ascending =
            std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a.first >= b.first;
            }) == entries.end();
        if (ascending) {
            // Inserting one after the other at strictly rising indexes: each lands at its index
            // unless that lies past the end, and from there on all are appended. One merge.
            std::vector<std::unique_ptr<Node>> merged;
            merged.reserve(m_nodes.size() + fresh.size());
            std::size_t old = 0, next = 0;
            while (next < fresh.size() &&
                   static_cast<std::size_t>(entries[next].first) < m_nodes.size() + next) {
                while (merged.size() < static_cast<std::size_t>(entries[next].first))
                    merged.push_back(std::move(m_nodes[old++]));
                merged.push_back(std::move(fresh[next++]));
            }
            while (old < m_nodes.size())
                merged.push_back(std::move(m_nodes[old++]));
            while (next < fresh.size())
                merged.push_back(std::move(fresh[next++]));
            m_nodes = std::move(merged);
        } else {
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                const std::size_t at = static_cast<std::size_t>(entries[i].first);
                if (at < m_nodes.size())
                    m_nodes.insert(m_nodes.begin() + static_cast<std::ptrdiff_t>(at),
                                   std::move(fresh[i]));
                else
                    m_nodes.push_back(std::move(fresh[i]));
            }
        }
        ++m_keyVersion;
        renumberLocked(0);
    }
    notifyReset();
    notifyCount();
}

} // namespace morwick::filelist
