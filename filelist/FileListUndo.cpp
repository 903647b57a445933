// What the undo history writes back: entries' recorded values, and removed entries reinserted.

#include "filelist/FileList.h"

#include <algorithm>
#include <unordered_set>

namespace morwick::filelist {

bool FileList::restore(const FileEntry& recorded) {
    int index = -1;
    {
        Lock lock(m_mutex);
        const std::size_t place = m_byId.find(recorded.id, m_entries);
        if (place == IdIndex::None)
            return false;
        StoredEntry& e = m_entries[place];
        setNamesLocked(e, recorded.name, recorded.originalName);
        e.folder = recorded.folder;
        e.size = recorded.size;
        assignReportLocked(e.report, recorded.report);
        e.tagRecord = recorded.tagRecord;
        e.stateImage = recorded.stateImage;
        e.error = recorded.error;
        ++m_keyVersion;
        index = static_cast<int>(place);
    }
    notifyChanged(index, index);
    return true;
}

// In order, as if each were put back before the next: an entry keeps its identity unless it has
// none, or an entry held, one put back before it or a fresh one given meanwhile has it.
void FileList::keepIdentitiesLocked(std::vector<std::pair<int, FileEntry>>& entries) {
    const EntryId firstFresh = m_nextId;
    std::unordered_set<EntryId> kept;
    for (auto& placed : entries) {
        FileEntry& data = placed.second;
        data.selected = false;
        const bool taken = data.id == NoEntry || (data.id >= firstFresh && data.id < m_nextId) ||
                           kept.contains(data.id) ||
                           m_byId.find(data.id, m_entries) != IdIndex::None;
        if (taken)
            data.id = newIdLocked();
        else
            kept.insert(data.id);
    }
}

void FileList::reinsert(std::vector<std::pair<int, FileEntry>> entries) {
    {
        Lock lock(m_mutex);
        std::erase_if(entries, [](const auto& placed) { return placed.first < 0; });
        if (entries.empty())
            return;
        keepIdentitiesLocked(entries);
        const bool ascending =
            std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a.first >= b.first;
            }) == entries.end();
        if (ascending) {
            // Inserting one after the other at strictly rising indexes: each lands at its index
            // unless that lies past the end, and from there on all are appended. Their places
            // are found first, then the list is filled from its end, in place.
            const std::size_t oldCount = m_entries.size();
            std::vector<std::size_t> places(entries.size());
            std::size_t next = 0;
            for (; next < entries.size() &&
                   static_cast<std::size_t>(entries[next].first) < oldCount + next;
                 ++next)
                places[next] = static_cast<std::size_t>(entries[next].first);
            for (; next < entries.size(); ++next)
                places[next] = oldCount + next;
            m_entries.resize(oldCount + entries.size());
            std::size_t old = oldCount, fresh = entries.size();
            // Once the fresh ones are placed, the old ones before them already stand where
            // they belong.
            for (std::size_t to = m_entries.size(); fresh > 0 && to-- > 0;) {
                if (fresh > 0 && places[fresh - 1] == to)
                    m_entries[to] = StoredEntry(std::move(entries[--fresh].second));
                else
                    m_entries[to] = std::move(m_entries[--old]);
            }
        } else {
            for (auto& [index, data] : entries) {
                const std::size_t at = static_cast<std::size_t>(index);
                if (at < m_entries.size())
                    m_entries.insert(at, StoredEntry(std::move(data)));
                else
                    m_entries.pushBack(StoredEntry(std::move(data)));
            }
        }
        ++m_keyVersion;
        m_listed.reset();
        reindexLocked();
    }
    notifyReset();
    notifyCount();
}

} // namespace morwick::filelist
