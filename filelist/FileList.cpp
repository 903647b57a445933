// The store: reading entries and writing single fields, each in one short lock.

#include "filelist/FileList.h"

namespace morwick::filelist {

FileList::FileList() = default;
FileList::~FileList() = default;

void FileList::setObserver(FileListObserver* observer) {
    m_observer.store(observer);
}

int FileList::count() const {
    Lock lock(m_mutex);
    return static_cast<int>(m_nodes.size());
}

FileList::Node* FileList::nodeLocked(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size())
        return nullptr;
    return m_nodes[static_cast<std::size_t>(index)].get();
}

std::optional<FileEntry> FileList::entry(int index) const {
    Lock lock(m_mutex);
    if (const Node* node = nodeLocked(index))
        return node->entry;
    return std::nullopt;
}

template <class F> Text FileList::readText(int index, F&& field) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node ? Text(field(node->entry)) : Text();
}

Text FileList::name(int index) const {
    return readText(index, [](const FileEntry& e) -> const Text& { return e.name; });
}
Text FileList::originalName(int index) const {
    return readText(index, [](const FileEntry& e) -> const Text& { return e.originalName; });
}
Text FileList::folder(int index) const {
    return readText(index, [](const FileEntry& e) -> const Text& { return e.folderText(); });
}
Text FileList::report(int index) const {
    return readText(index, [](const FileEntry& e) -> const Text& { return e.report; });
}

int FileList::reportError(int index) const {
    int error = 0;
    readEntry(index, [&](const FileEntry& e) { error = e.error; });
    return error;
}

StateImage FileList::stateImage(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node ? node->entry.stateImage : StateImage::None;
}

std::uint64_t FileList::size(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node ? node->entry.size : 0;
}

bool FileList::hasTag(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node && node->entry.tagRecord;
}

std::optional<tags::Id3v1Data> FileList::tag(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    if (!node || !node->entry.tagRecord)
        return std::nullopt;
    return *node->entry.tagRecord;
}

EntryId FileList::idAt(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node ? node->entry.id : NoEntry;
}

int FileList::indexOf(EntryId id) const {
    Lock lock(m_mutex);
    const Node* node = m_byId.find(id);
    return node ? static_cast<int>(node->index) : -1;
}

Text FileList::entryPath(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node ? joinPath(node->entry.folderText(), node->entry.name) : Text();
}

Text FileList::entryOriginalPath(int index) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node ? joinPath(node->entry.folderText(), node->entry.originalName) : Text();
}

Text FileList::getWorkPart(int index, WorkMode mode) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    return node ? Text(workPartView(node->entry.name, mode)) : Text();
}

void FileList::getWorkPart(int index, WorkMode mode, Text& part) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    if (node)
        part.assign(workPartView(node->entry.name, mode));
    else
        part.clear();
}

bool FileList::snapshot(int index, EntrySnapshot& snapshot) const {
    Lock lock(m_mutex);
    const Node* node = nodeLocked(index);
    if (!node) {
        snapshot.id = NoEntry;
        return false;
    }
    const FileEntry& e = node->entry;
    snapshot.id = e.id;
    snapshot.name.assign(e.name);
    snapshot.originalName.assign(e.originalName);
    snapshot.folder = e.folder;
    snapshot.tagRecord = e.tagRecord;
    return true;
}

void FileList::snapshots(const int* indexes, std::size_t count, EntrySnapshot* snapshots) const {
    Lock lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) {
        EntrySnapshot& snapshot = snapshots[i];
        const Node* node = nodeLocked(indexes[i]);
        if (!node) {
            snapshot.id = NoEntry;
            continue;
        }
        const FileEntry& e = node->entry;
        snapshot.id = e.id;
        snapshot.name.assign(e.name);
        snapshot.originalName.assign(e.originalName);
        snapshot.folder = e.folder;
        snapshot.tagRecord = e.tagRecord;
    }
}

EntrySnapshot FileList::snapshot(int index) const {
    EntrySnapshot taken;
    snapshot(index, taken);
    return taken;
}

void FileList::writeOutcome(int index, const EntryOutcome& outcome) {
    writeField(index, [&](FileEntry& e) {
        if (outcome.name)
            e.name.assign(*outcome.name);
        if (outcome.workPart)
            replaceWorkPart(e.name, outcome.workMode, *outcome.workPart);
        if (outcome.originalName) {
            e.originalName.assign(*outcome.originalName);
            ++m_keyVersion;
        }
        e.report.assign(outcome.report);
        e.stateImage = outcome.stateImage;
        e.error = outcome.error;
    });
}

template <class F> void FileList::writeField(int index, F&& write) {
    {
        Lock lock(m_mutex);
        Node* node = nodeLocked(index);
        if (!node)
            return;
        write(node->entry);
    }
    notifyChanged(index, index);
}

void FileList::setWorkPart(int index, WorkMode mode, TextView text) {
    writeField(index, [&](FileEntry& e) { replaceWorkPart(e.name, mode, text); });
}

void FileList::setName(int index, TextView name) {
    writeField(index, [&](FileEntry& e) { e.name = Text(name); });
}

void FileList::setOriginalName(int index, TextView name) {
    writeField(index, [&](FileEntry& e) {
        e.originalName = Text(name);
        ++m_keyVersion;
    });
}

// Assigned into the text held, whose room a report of the same kind reuses.
void FileList::setReport(int index, TextView report) {
    writeField(index, [&](FileEntry& e) {
        e.report.assign(report);
        e.error = 0;
    });
}

void FileList::setReport(int index, TextView report, StateImage image) {
    writeField(index, [&](FileEntry& e) {
        e.report.assign(report);
        e.stateImage = image;
        e.error = 0;
    });
}

void FileList::setStateImage(int index, StateImage image) {
    writeField(index, [&](FileEntry& e) { e.stateImage = image; });
}

bool FileList::setTagRecord(EntryId id, const metadata::TagRecord* record) {
    Lock lock(m_mutex);
    Node* node = m_byId.find(id);
    if (!node)
        return false;
    if (record)
        node->entry.tagRecord.assign(*record);
    else
        node->entry.tagRecord.reset();
    return true;
}

} // namespace morwick::filelist
