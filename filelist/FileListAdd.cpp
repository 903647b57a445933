// Appending entries, and the already-listed test that an add operation makes before each.

#include "filelist/FileList.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cstring>

namespace morwick::filelist {

bool FileList::isDuplicateLocked(TextView name, TextView folder, int limit) const {
    if (m_entries.empty() || limit == 0)
        return false;
    const std::size_t examined =
        limit < 0 ? m_entries.size() : std::min(m_entries.size(), static_cast<std::size_t>(limit));
    m_listed.cover(examined, m_keyVersion, [this](std::size_t i) {
        const StoredEntry& e = m_entries[i];
        return ListedIndex::Key{e.folderText(), e.originalName()};
    });
    return m_listed.contains(folder, name);
}

bool FileList::isDuplicateEntry(TextView name, TextView folder, int limit) const {
    Lock lock(m_mutex);
    return isDuplicateLocked(name, folder, limit);
}

int FileList::appendEntryLocked(TextView folder, TextView name, std::uint64_t size, OwnedTag tag) {
    // Equality only, so the bytes compare at once rather than character by character.
    if (!m_lastFolder || m_lastFolder->size() != folder.size() ||
        std::memcmp(m_lastFolder->data(), folder.data(), folder.size() * sizeof(Char)) != 0)
        m_lastFolder = std::make_shared<const Text>(folder);
    const std::size_t place = m_entries.size();
    m_entries.resize(place + 1);
    StoredEntry& e = m_entries[place];
    e.id = newIdLocked();
    e.names.assign(name, name);
    e.folder = m_lastFolder;
    e.size = size;
    e.tagRecord = std::move(tag);
    m_byId.insert(place, m_entries);
    const int index = static_cast<int>(place);
    m_selection.grow(m_entries.size());
    return index;
}

bool FileList::addEntry(TextView path, int limit, std::uint64_t size,
                        const tags::Id3v1Data* record) {
    const std::size_t slash = path.rfind(text::PathSeparator);
    const TextView name = slash == TextView::npos ? path : path.substr(slash + 1);
    const Text folder =
        text::includeSlash(slash == TextView::npos ? TextView() : path.substr(0, slash + 1));
    int index = 0;
    {
        Lock lock(m_mutex);
        if (isDuplicateLocked(name, folder, limit))
            return false;
        index = appendEntryLocked(folder, name, size, record ? OwnedTag(*record) : OwnedTag());
    }
    notifyAppended(index, 1);
    updateFileCount();
    return true;
}

bool FileList::addEntry(TextView folder, TextView name, int limit, const FileReader& readFile) {
    if (limit != 0) { // with no entry to examine, nothing is already listed
        Lock lock(m_mutex);
        if (isDuplicateLocked(name, folder, limit))
            return false;
    }
    // Read without the lock: the window keeps drawing meanwhile. Only this operation appends,
    // so the test above still holds afterwards.
    std::uint64_t size = 0;
    tags::Id3v1Data record;
    bool tagged = false;
    if (!readFile(size, record, tagged))
        return false;
    int index = 0;
    {
        Lock lock(m_mutex);
        index = appendEntryLocked(folder, name, size, tagged ? OwnedTag(record) : OwnedTag());
    }
    notifyAppended(index, 1);
    updateFileCount();
    return true;
}

bool FileList::addEntry(TextView folder, TextView name, int limit, const RecordReader& readFile) {
    if (limit != 0) {
        Lock lock(m_mutex);
        if (isDuplicateLocked(name, folder, limit))
            return false;
    }
    // Read without the lock, as above.
    std::uint64_t size = 0;
    OwnedTag record;
    if (!readFile(size, record))
        return false;
    int index = 0;
    {
        Lock lock(m_mutex);
        index = appendEntryLocked(folder, name, size, std::move(record));
    }
    notifyAppended(index, 1);
    updateFileCount();
    return true;
}

} // namespace morwick::filelist
